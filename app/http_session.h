#pragma once
#include "platform/http_transport.h"

namespace ew::app {

// One server's client proper (cpp-httplib, TLS for https addresses). It is
// built as a module of its own (http_session.cpp), loaded the first time the
// window sends a request, so a game that never goes online never maps the
// TLS and compression libraries it needs: a few megabytes of the window's
// memory.
class HttpSession {
public:
    virtual ~HttpSession() = default;
    virtual HttpResponse perform(const HttpRequest& request) = 0;
};

}  // namespace ew::app

// The module's one entry point; null when the address cannot be used.
extern "C" ew::app::HttpSession* ew_open_http_session(const char* server, int connectSeconds, int readSeconds);
