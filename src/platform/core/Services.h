#pragma once

#include <typeindex>
#include <unordered_map>

namespace engine {

// The engine's services (audio, stored settings, web requests, the ad
// network...), each reached through its interface type. The backend that the
// program chose provides them; the engine does not own them.
class Services {
  public:
    template <class T>
    void Provide(T* service) {
        map_[typeid(T)] = service;
    }
    // Null if the backend provides no such service.
    template <class T>
    T* Get() const {
        auto it = map_.find(typeid(T));
        return it == map_.end() ? nullptr : static_cast<T*>(it->second);
    }

  private:
    std::unordered_map<std::type_index, void*> map_;
};

}  // namespace engine
