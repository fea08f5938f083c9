// The running engine: one backend, the director and the process-wide services wired to it.
// Create one to start the engine. A runtime owns the engine's state: every registry and cache
// (timers, actions, input listeners and the input switch, pictures, parsed particle, skeleton
// and outline files, the log's once-only memory) is empty when it starts and emptied again
// when it ends, so each runtime (each test) starts from nothing. The program's own hooks (the
// trace sink, log listeners, the browser, the asset folder, the random seed) are set by the
// program and outlive a runtime, so its last events are still traced.
#pragma once

#include <memory>

#include "engine/director/backend.h"
#include "engine/director/director.h"
#include "engine/media/store.h"

namespace eng {

class Runtime {
public:
    /// `store` may be null (an in-memory store is used).
    Runtime(Backend& backend, Store* store = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Director& director() { return *m_director; }
    Backend& backend() { return m_backend; }

private:
    Backend& m_backend;
    std::unique_ptr<Director> m_director;
};

}  // namespace eng
