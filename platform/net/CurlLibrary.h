#pragma once

namespace platform {

// libcurl's process-wide set-up, for every HTTP transfer of the engine: curl_global_init runs at the
// first call, curl_global_cleanup at exit. A static made after that first call (the shared HttpWorker)
// is destroyed before the clean-up. Throws HttpStreamError (Transport) when libcurl could not be set up.
void RequireCurlLibrary();

}  // namespace platform
