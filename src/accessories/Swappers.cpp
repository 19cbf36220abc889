/*
 * Starts a swapper's reward routine, which needs AdsManager's full definition, and instantiates
 * the swapper template for its kinds. StartRewardSequence runs on the swapper itself the routine
 * that AdsManager::RewardComplete returns for its type, and compiles to nothing where no overload
 * accepts that type.
 */
#include "accessories/Swappers.h"

#include "ads/AdsManager.h"

namespace game {

// Only the kinds that wait for the reward have a sequence of their own; the
// others never ask for one.
template <class Self>
void SwapperOf<Self>::StartRewardSequence(AdsManager& ads) {
    if constexpr (requires(Self & self) { ads.RewardComplete(self); }) {
        StartRoutine(ads.RewardComplete(static_cast<Self&>(*this)));
    }
}

// StartRewardSequence is defined in this source file, so a kind missing from this list would fail
// to link.
template class SwapperOf<BlushingController>;
template class SwapperOf<LipstickingController>;
template class SwapperOf<EyelasheController>;
template class SwapperOf<EyelinerController>;
template class SwapperOf<EyelinerGlitterController>;
template class SwapperOf<FardController>;
template class SwapperOf<IrisController>;
template class SwapperOf<EyeBrowsController>;
template class SwapperOf<EarringsController>;
template class SwapperOf<CrownsController>;
template class SwapperOf<HairController>;
template class SwapperOf<StickersController>;

std::vector<std::vector<engine::ParticleSystem*>> HairController::ParticleGroups() const {
    std::vector<std::vector<engine::ParticleSystem*>> groups;
    // One group per effect, so no effect depends on another being set.
    for (engine::ParticleSystem* p : _particleSystem) {
        groups.push_back({p});
    }
    return groups;
}

}  // namespace game
