#include "engine/director/runtime.h"

#include "engine/input/dispatcher.h"
#include "engine/media/audio.h"
#include "engine/media/image_provider.h"
#include "engine/media/texture.h"
#include "engine/scene/node.h"
#include "engine/time/action.h"
#include "engine/time/scheduler.h"

namespace eng {

void Runtime::resetServices() {
    destroyRemovedNodes();
    actionManager().clear();
    scheduler().clear();
    events().clear();
}

Runtime::Runtime(Backend& backend, Store* store) : m_backend(backend) {
    resetServices();
    setImageProvider(&backend.images());
    setAudio(&backend.audio());
    setStore(store);
    m_director = std::make_unique<Director>(backend);
}

Runtime::~Runtime() {
    m_director.reset();
    resetServices();
    textures().clear();  // before the image provider goes
    setImageProvider(nullptr);
    setAudio(nullptr);
    setStore(nullptr);
}

}  // namespace eng
