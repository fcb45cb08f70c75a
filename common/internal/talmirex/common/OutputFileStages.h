#pragma once
// A seam between the stages of writing an output file: called once the
// replacement is written, flushed and closed, just before it is renamed over
// the target. Null in every program; only the tests set it (tests/hooks/), to
// stop a writer at that moment and send it a signal, so it is not part of the
// installed headers.

#include <string>

namespace talmirex::common::detail {

using StageHook = void (*)(const std::string& temporary);

StageHook& BeforeRename();

}  // namespace talmirex::common::detail
