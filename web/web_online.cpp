/*
 * Sends HTTP requests through the browser's fetch and keeps the answers until they are asked for.
 * send() returns a number at once; later the page calls ew_online_answered with that number, and
 * collect() hands over what has gathered. The list of answers is shared by the whole file while
 * numbers count per transport, so they identify a request only while one transport is in use.
 */
#include "web/web_online.h"

#include <emscripten.h>

#include <vector>

// Each answer comes back through ew_online_answered; a failed fetch (no
// network, a refused origin) as status 0.
EM_JS(void, ew_online_fetch, (int id, const char* url, const char* method, const char* auth, const char* body), {
    const headers = {'Content-Type' : 'application/json'};
    const a = UTF8ToString(auth);
    if (a) headers['Authorization'] = a;
    const m = UTF8ToString(method);
    const init = {method : m, headers : headers, cache : 'no-store'};
    if (m !== 'GET') init.body = UTF8ToString(body);
    const done = (status, text, after) => Module.ccall('ew_online_answered', null, [ 'number', 'number', 'string', 'number' ],
                                                       [ id, status, text, after ]);
    fetch(UTF8ToString(url), init)
        .then(r => r.text().then(t => {
            const after = Number(r.headers.get('Retry-After'));
            done(r.status, t, r.headers.has('Retry-After') && isFinite(after) ? after : -1);
        }))
        .catch(() => done(0, '', -1));
});
// Counted in UTF-8 bytes, plus one for the closing zero that stringToUTF8 writes; without the
// parameter it is 1.
EM_JS(int, ew_online_server_size, (), {
    const s = new URLSearchParams(location.search).get('server') || '';
    return lengthBytesUTF8(s) + 1;
});
EM_JS(void, ew_online_server, (char* out, int size),
      { stringToUTF8(new URLSearchParams(location.search).get('server') || '', out, size); });

namespace ew::web {

namespace {

std::vector<HttpTransport::Finished> finished;

class FetchTransport final : public HttpTransport {
public:
    explicit FetchTransport(std::string server) : server_(std::move(server)) {}
    int send(const HttpRequest& r) override {
        const int id = nextId_++;
        // The joined address is a temporary, gone after this statement. That is enough, as
        // ew_online_fetch turns every pointer into a JavaScript string before it returns.
        ew_online_fetch(id, (server_ + r.path).c_str(), r.method.c_str(), r.authorization.c_str(), r.body.c_str());
        return id;
    }
    std::vector<Finished> collect() override {
        std::vector<Finished> out;
        // The swap leaves the shared list empty, so an answer is handed out once.
        out.swap(finished);
        return out;
    }

private:
    std::string server_;
    int nextId_ = 1;
};

}  // namespace

std::unique_ptr<HttpTransport> makeFetchTransport(const std::string& server) {
    return std::make_unique<FetchTransport>(server);
}

std::string serverFromAddress() {
    const int size = ew_online_server_size();
    std::string out(static_cast<std::size_t>(size), '\0');
    ew_online_server(out.data(), size);
    // Cuts off the closing zero: "?server=abc" gives size 4, and 3 bytes remain.
    out.resize(static_cast<std::size_t>(size - 1));
    return out;
}

}  // namespace ew::web

extern "C" {

// retryAfter is -1 when the header is absent or not a finite number: "30" arrives as 30, a date as
// -1.
EMSCRIPTEN_KEEPALIVE void ew_online_answered(int id, int status, const char* body, double retryAfter) {
    ew::web::finished.push_back({id, {status, body, retryAfter}});
}
}
