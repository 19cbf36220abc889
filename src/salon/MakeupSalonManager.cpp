#include "salon/MakeupSalonManager.h"

#include "platform/core/GameObject.h"

namespace game {

void MakeupSalonManager::SetIsChanging(Category category, bool on) {
    if (on) {
        changing_ = category;
    } else if (changing_ == category) {
        changing_.reset();
    }
}

void MakeupSalonManager::NoElementsSelected() {
    for (engine::GameObject* shade : _shadeObject) {
        if (shade != nullptr) {
            shade->SetActive(false);
        }
    }
}

}  // namespace game
