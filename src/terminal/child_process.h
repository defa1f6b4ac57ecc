#pragma once

#include <functional>
#include <optional>
#include <string>

namespace terminal {

// Runs `work` in a child process and hands back what it returned, or nothing
// when the child died on the way (a signal, an exit of its own). For a
// library that may crash on what it reads (libtinfo on a corrupt compiled
// terminfo entry): the lesson goes on without its answer.
std::optional<std::string> output_of_child(const std::function<std::string()>& work);

}  // namespace terminal
