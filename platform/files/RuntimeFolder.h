#pragma once
// The runtime folder ($XDG_RUNTIME_DIR) of a process started outside a
// desktop session (cron, ssh, a plain terminal): Qt would warn on every run
// and use a folder of its own. Call before the application object exists.

namespace files {

// When XDG_RUNTIME_DIR is unset, makes a private folder of the user's
// (mode 0700, in the temporary folder) and sets the variable to it; leaves
// it unset when such a folder cannot be had safely.
void ensureRuntimeFolder();

}  // namespace files
