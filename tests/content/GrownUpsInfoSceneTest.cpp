// The grown-ups' info in the real game scene: the start screen's button, the
// gate as a device shows it, and the back key; and the licences file the
// program finds beside itself.
#include <fstream>
#include <sstream>

#include "GameSceneTest.h"
#include "platform/device/GrownUpsGatePresenter.h"
#include "support/GateAnswers.h"

namespace content_test {
namespace {

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GrownUpsInfoSceneTest, TheGateLeadsToThePanelAndBackClosesIt) {
    GameSceneRun run;
    engine::GrownUpsGatePresenter presenter{run.engine};
    run.application.SetGatePassesAtOnce(false);  // as on a device
    run.stepper.RunUntil([&] { return !run.Find("LoadingPanel").activeSelf(); }, 200);
    run.Tap("PrivacyAcceptButton");
    run.Tap("GrownUpsInfoButton");
    EXPECT_FALSE(run.Find("GrownUpsInfoPanel").activeSelf());
    ASSERT_NE(presenter.panel(), nullptr) << "the gate is shown";
    testsupport::AnswerTheGate(run.application.grownUpsGate());
    run.stepper.Step(3);
    EXPECT_EQ(presenter.panel(), nullptr);
    ASSERT_TRUE(run.Find("GrownUpsInfoPanel").activeSelf());

    run.input.BackKey();
    run.stepper.Step(3);
    EXPECT_FALSE(run.Find("GrownUpsInfoPanel").activeSelf());
    EXPECT_TRUE(run.Find("StartPanel").activeSelf()) << "back closes only the panel";
    EXPECT_FALSE(run.Find("StartPanel/ExitPanel").activeSelf());
}

// The build tree holds the licences where an installed program finds them
// (share/doc/makeup-salon/copyright seen from its folder): the game's own
// copyright file, which names every library it links.
TEST(GrownUpsInfoSceneTest, TheProgramFindsTheGamesCopyrightFile) {
    const std::filesystem::path licences = content::DefaultLicencesFile();
    ASSERT_FALSE(licences.empty());
    EXPECT_TRUE(licences.is_absolute()) << licences;
    EXPECT_EQ(licences.filename(), "copyright");
    EXPECT_EQ(licences.parent_path().filename(), "makeup-salon");
    EXPECT_EQ(Contents(licences),
              Contents(std::filesystem::path(SALON_SOURCE_DIR) / "packaging" / "copyright"));
}

}  // namespace
}  // namespace content_test
