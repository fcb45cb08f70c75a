#pragma once
// The name a getopt_long option table gives an option's id, for the
// programs' usage messages.

#include <getopt.h>

#include <optional>
#include <span>
#include <string>

namespace talmirex::common {

// "--name" of the entry whose value is `id`, or nothing for an id the table
// does not hold (the table's closing all-zero entry has no name).
inline std::optional<std::string> LongOptionName(std::span<const option> options, int id) {
    for (const option& entry : options) {
        if (entry.name != nullptr && entry.val == id) return std::string("--") + entry.name;
    }
    return std::nullopt;
}

}  // namespace talmirex::common
