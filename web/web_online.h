#pragma once
#include <memory>
#include <string>

#include "platform/http_transport.h"

namespace ew::web {

// The page's requests to the online service, through fetch: answered
// between frames, so none holds one.
std::unique_ptr<HttpTransport> makeFetchTransport(const std::string& server);
// The server the page's address names with "?server=URL"; empty when none.
std::string serverFromAddress();

}  // namespace ew::web
