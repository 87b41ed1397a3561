#include "bundles/RemoteLoadPath.h"

namespace bundles {
namespace {

std::string& Stored() {
    static std::string url;
    return url;
}

}  // namespace

const std::string& RemoteLoadPath::Url() { return Stored(); }

void RemoteLoadPath::UpdateUrl(const std::string& url) { Stored() = url; }

}  // namespace bundles
