#pragma once

#include "platform/CommandGate.h"
#include "platform/Task.h"

#include <memory>
#include <utility>

namespace pos {

// Starts a command from a window's handler: `make` starts the task (a member coroutine of the
// window, never a capturing lambda's body: its captures die before the command goes on), the
// gate counts it as running until it ends, and `then` gets its result.
template <typename MakeTask, typename Then> void RunCommand(MakeTask make, Then then) {
    auto running = std::make_shared<CommandGate::Running>();
    Detach(make(),
           [running, then = std::move(then)]<typename... Result>(Result&&... result) mutable {
               running.reset();
               then(std::forward<Result>(result)...);
           });
}

template <typename MakeTask> void RunCommand(MakeTask make) {
    RunCommand(std::move(make), [](auto&&...) {});
}

} // namespace pos
