// Built where FreeType or the Spleen fonts are missing: no peers to register.
#include "SpleenPeers.h"

namespace talmirex::bench {

void RegisterSpleenPeers() {}

}  // namespace talmirex::bench
