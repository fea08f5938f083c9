// The running engine: one backend, the director and the process-wide services wired to it.
// Create one to start the engine; destroying it tears everything down (scenes, timers,
// actions, listeners, pictures), so tests can start each case afresh.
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
    void resetServices();

    Backend& m_backend;
    std::unique_ptr<Director> m_director;
};

}  // namespace eng
