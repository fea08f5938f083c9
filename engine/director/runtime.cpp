#include "engine/director/runtime.h"

#include "engine/core/log.h"
#include "engine/fx/particle_file.h"
#include "engine/fx/skeleton_data.h"
#include "engine/input/dispatcher.h"
#include "engine/media/audio.h"
#include "engine/media/image_provider.h"
#include "engine/media/texture.h"
#include "engine/physics/outline_loader.h"
#include "engine/scene/node.h"
#include "engine/time/action.h"
#include "engine/time/scheduler.h"

namespace eng {
namespace {

// Every engine-wide registry and cache, emptied when a runtime starts and again when it ends:
// the one list to extend when the engine gains another. Nodes go first (their destructors
// unregister from the services below), pictures last (parsed files may hold some).
void clearEngineState() {
    destroyRemovedNodes();
    actionManager().clear();
    scheduler().clear();
    events().clear();
    clearParticleFiles();
    clearSkeletonData();
    bodyOutlines().clear();
    bodyOutlines().setPixelsPerMetre(kPixelsPerMetre);
    textures().clear();
    resetLogOnce();
}

}  // namespace

Runtime::Runtime(Backend& backend, Store* store) : m_backend(backend) {
    clearEngineState();  // before the new providers: old pictures go back where they came from
    setImageProvider(&backend.images());
    setAudio(&backend.audio());
    setStore(store);
    m_director = std::make_unique<Director>(backend);
}

Runtime::~Runtime() {
    m_director.reset();
    clearEngineState();  // before the image provider goes
    setImageProvider(nullptr);
    setAudio(nullptr);
    setStore(nullptr);
}

}  // namespace eng
