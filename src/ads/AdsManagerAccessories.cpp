// The reward-completion sequence of the sparkle items.
#include "accessories/SparklesController.h"
#include "ads/AdsManager.h"

namespace game {

engine::Routine AdsManager::RewardComplete(SparklesController& obj) {
    return RewardSequence<SparklesController, SparklesController>(
        &obj, {"Am asteptat", " sec pt SparklesController"});
}

}  // namespace game
