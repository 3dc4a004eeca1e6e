// The module the window loads to go online (see http_session.h).
#include "app/http_session.h"

#include <charconv>
#include <httplib.h>
#include <memory>

namespace ew::app {

namespace {

class HttplibSession final : public HttpSession {
public:
    HttplibSession(const std::string& server, int connectSeconds, int readSeconds) : client_(server) {
        client_.set_connection_timeout(connectSeconds, 0);
        client_.set_read_timeout(readSeconds, 0);
        client_.set_write_timeout(readSeconds, 0);
    }

    HttpResponse perform(const HttpRequest& r) override {
        httplib::Headers headers;
        if (!r.authorization.empty()) headers.emplace("Authorization", r.authorization);
        // Any method other than GET or PUT goes out as POST, and a GET leaves the body out.
        httplib::Result result = r.method == "GET"   ? client_.Get(r.path, headers)
                                 : r.method == "PUT" ? client_.Put(r.path, headers, r.body, "application/json")
                                                     : client_.Post(r.path, headers, r.body, "application/json");
        HttpResponse out;
        // No answer at all, such as a refused connection or a timeout, gives the same default
        // response as having no session.
        if (!result) return out;
        out.status = result->status;
        out.body = result->body;
        const std::string after = result->get_header_value("Retry-After");
        double seconds = 0;
        // Takes a leading number: "120" gives 120 seconds, while the header's date form fails to
        // parse and leaves the field at its default.
        if (!after.empty() && std::from_chars(after.data(), after.data() + after.size(), seconds).ec == std::errc{})
            out.retryAfterSeconds = seconds;
        return out;
    }

private:
    httplib::Client client_;
};

}  // namespace

}  // namespace ew::app

// C linkage keeps the name unmangled for the dlsym lookup. The caller owns the session returned.
extern "C" ew::app::HttpSession* ew_open_http_session(const char* server, int connectSeconds, int readSeconds) {
    try {
        return new ew::app::HttplibSession(server, connectSeconds, readSeconds);
    } catch (...) {
        // No exception may cross the C boundary; on null the worker answers each request as
        // offline.
        return nullptr;
    }
}
