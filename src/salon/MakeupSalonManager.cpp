#include "salon/MakeupSalonManager.h"

#include "platform/GameObject.h"

namespace game {

void MakeupSalonManager::NoElementsSelected() {
    for (engine::GameObject* shade : _shadeObject) {
        if (shade != nullptr) {
            shade->SetActive(false);
        }
    }
}

}  // namespace game
