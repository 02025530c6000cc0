#include "DevServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include <httplib.h>

#include "RequestTarget.h"
#include "net/SafeName.h"

namespace fs = std::filesystem;

namespace {

const char* kPlistType = "application/x-plist";
const char* kZipType = "application/zip";

// Escapes what would break element text and leaves quotes alone, so the result does not belong
// inside an attribute. It goes byte by byte, which leaves UTF-8 sequences as they are.
std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

// A property-list dictionary; each value is already a plist element ("<string>..</string>" ...).
std::string plist(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    // Only the key is escaped here. A value goes in as it stands, so text must have come through
    // str(); escaping it here would turn its own tags into text.
    for (const auto& [key, value] : entries) out += "\t<key>" + xmlEscape(key) + "</key>\n\t" + value + "\n";
    out += "</dict>\n</plist>\n";
    return out;
}

std::string str(const std::string& value) { return "<string>" + xmlEscape(value) + "</string>"; }

// The extra entries follow "status" in the order given, and plist() does not look for duplicate
// keys.
void success(httplib::Response& res, std::initializer_list<std::pair<std::string, std::string>> extra = {}) {
    std::vector<std::pair<std::string, std::string>> all{{"status", str("success")}};
    all.insert(all.end(), extra.begin(), extra.end());
    res.status = 200;
    res.set_content(plist(all), kPlistType);
}

// The HTTP status and the "status" entry are independent: an unknown player is reported as
// "failure" with HTTP 200.
void failure(httplib::Response& res, int status, const std::string& message) {
    res.status = status;
    res.set_content(plist({{"status", str("failure")}, {"message", str(message)}}), kPlistType);
}

// Requests that need nothing but a known shape of answer.
const std::set<std::string> kStatusRoutes = {
    "/game-crash/add.plist",    "/support/send.plist",       "/users/add-score.plist",
    "/users/end-session.plist", "/users/start-session.plist", "/neighbours/request.plist",
    "/users/add-friends.plist", "/users/inapp-purchase.plist",
};
// Routes in both sets are written as they stand after kBasePath is cut off. answer() looks in them
// last, once it has a username; these ones get an empty "data" array.
const std::set<std::string> kListRoutes = {
    "/neighbours/list.plist",           "/users/random.plist",          "/users/random-users.plist",
    "/users/get-friends.plist",         "/users/get-facebook-friends.plist", "/users/get-friends-details.plist",
    "/users/get-inapp-purchases.plist", "/messages/get.plist",           "/offers/get.plist",
};

// Two hex digits for each byte, so "a/b" becomes "612f62": no slash or dot of a player's name
// reaches the path, and two different names never share a file. The bytes are read as unsigned
// because a negative char would index before the table.
std::string hexName(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

}  // namespace

// The members read options_, not the parameter, which has been moved from by then; this relies on
// options_ being declared first in the class. No port is bound before start().
DevServer::DevServer(DevServerOptions options)
    : options_(std::move(options)),
      players_(options_.data),
      content_(options_.content, options_.catalogue),
      zips_(options_.data + "/scratch"),
      server_(std::make_unique<httplib::Server>()) {}

// stop() releases a thread blocked in run() but does not wait for it, so the owner joins that
// thread before destroying the server.
DevServer::~DevServer() {
    stop();
    if (fillerSocket_ >= 0) ::close(fillerSocket_);
    if (closedSocket_ >= 0) ::close(closedSocket_);
}

// Each step that fails sets the error and returns false. The port file comes last because it needs
// the number really bound, which with port 0 is known only after binding.
bool DevServer::start(std::string& error) {
    std::error_code ec;
    fs::create_directories(options_.data + "/scratch", ec);
    fs::create_directories(options_.data + "/sessions", ec);
    // The error codes of the calls above are not looked at; whether the folder is there now is
    // what decides.
    if (!fs::is_directory(options_.data + "/scratch", ec)) {
        error = "cannot use the data folder " + options_.data;
        return false;
    }
    if (!players_.load()) {
        error = "cannot read the players of " + options_.data;
        return false;
    }
    if (!options_.log.empty()) {
        log_.open(options_.log, std::ios::app);
        if (!log_) {
            error = "cannot open the log " + options_.log;
            return false;
        }
    }
    // One request per connection: the game opens a fresh one for each anyway, and it keeps
    // idle connections from holding up a stop.
    server_->set_keep_alive_max_count(1);
    // A request's body is held whole in memory: a peer's claim of more than any session upload
    // needs is refused before a byte of it is read.
    server_->set_payload_max_length(kMaxRequestBytes);
    // Address reuse only: with port reuse a second server on the same port would quietly share it.
    server_->set_socket_options([](int sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // The pattern takes every path, because routing is done on the raw target: RequestTarget also
    // splits targets whose parameters start at '&' with no '?'.
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    // httplib calls this for error answers, including those the handlers made themselves; the test
    // for an empty body keeps the message failure() has already written.
    server_->set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (res.status == 404 && res.body.empty()) failure(res, 404, "unknown request");
        (void)req;
    });

    // In these two modes httplib never gets the port: a plain socket holds it, and run() only
    // waits for stop().
    if (options_.closed || options_.unaccepting) {
        if (!holdClosedPort()) {
            error = "cannot hold 127.0.0.1:" + std::to_string(options_.port);
            return false;
        }
    } else if (options_.port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else {
        // Failure is folded into -1, as bind_to_any_port() reports it, so that one check below
        // serves both ways of binding.
        port_ = server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1;
    }
    if (port_ <= 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(options_.port);
        return false;
    }
    if (!options_.portFile.empty()) {
        // Written under another name and then renamed, so that a program waiting for the port file
        // never reads a half-written number. The inner block closes the stream before the rename.
        std::string temp = options_.portFile + ".tmp";
        bool ok = false;
        {
            std::ofstream out(temp, std::ios::trunc);
            out << port_ << '\n';
            out.flush();
            ok = bool(out);
        }
        if (!ok || std::rename(temp.c_str(), options_.portFile.c_str()) != 0) {
            std::remove(temp.c_str());
            error = "cannot write the port file " + options_.portFile;
            return false;
        }
    }
    return true;
}

// Holds the port for the closed and unaccepting modes. On failure the sockets stay in their
// fields, and the destructor closes them.
bool DevServer::holdClosedPort() {
    closedSocket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (closedSocket_ < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(options_.port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // Bound, so no other program takes the port, but never listening: every connection is refused.
    if (::bind(closedSocket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(closedSocket_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return false;
    }
    // getsockname() has put the bound port into the address, so port 0 is replaced by the system's
    // choice here and in the connect() below.
    port_ = ntohs(address.sin_port);
    if (!options_.unaccepting) return true;
    // Listening with room for one waiting connection, which the server fills itself and never
    // accepts: a client's connection is never completed, so only its connect time-out ends it.
    if (::listen(closedSocket_, 0) != 0) return false;
    // The kernel completes this connection without an accept(), so connect() returns although
    // nobody serves it. The socket has to stay open to keep the queue's place taken.
    fillerSocket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return fillerSocket_ >= 0 &&
           ::connect(fillerSocket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

void DevServer::run() {
    if (!options_.closed && !options_.unaccepting) {
        server_->listen_after_bind();
        return;
    }
    // The condition is tested before waiting, so a stop() that came earlier ends run() at once,
    // and a stray wake-up does not.
    std::unique_lock<std::mutex> lock(stopMutex_);
    stopped_.wait(lock, [this] { return stopping_; });
}

// The flag is set under the mutex so that no waiter can miss it between its test and its sleep.
// The waiters are woken before httplib is stopped, so handlers in a stall can finish. A second
// call, such as the destructor's, does no harm.
void DevServer::stop() {
    {
        std::lock_guard<std::mutex> lock(stopMutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    if (server_) server_->stop();
}

// Requests are handled on several threads, so the lock keeps lines whole. Each line is flushed so
// that it can be read while its request is still being answered.
void DevServer::logTarget(const std::string& target) {
    if (!log_.is_open()) return;
    std::lock_guard<std::mutex> lock(logMutex_);
    log_ << target << '\n';
    log_.flush();
}

// A stop only shortens the wait; the request is still answered afterwards.
void DevServer::stall() {
    if (options_.stallMs <= 0) return;
    std::unique_lock<std::mutex> lock(stopMutex_);
    stopped_.wait_for(lock, std::chrono::milliseconds(options_.stallMs), [this] { return stopping_; });
}

std::string DevServer::sessionFile(const std::string& user) const {
    return options_.data + "/sessions/" + hexName(user) + ".zip";
}

// wait_for() returns the condition's value, which is true when stopping; hence the negation, so
// that true means the full time has passed.
bool DevServer::pause(int ms) {
    std::unique_lock<std::mutex> lock(stopMutex_);
    return !stopped_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

// The target is logged before the stall, so a request shows in the log even when its client gives
// up waiting. The huge answer comes before every other kind, so it wins over refuse and garbage.
void DevServer::handle(const httplib::Request& req, httplib::Response& res) {
    logTarget(req.target);
    stall();
    if (options_.hugeBytes > 0) {
        // Filler in chunks until the size is reached or the client goes away.
        const long long total = options_.hugeBytes;
        res.status = 200;
        // httplib calls the provider after this method has returned, so the total is captured by
        // value.
        res.set_chunked_content_provider("application/octet-stream", [this, total](size_t offset, httplib::DataSink& sink) {
            static const std::string kChunk(64 * 1024, 'x');
            {
                std::lock_guard<std::mutex> lock(stopMutex_);
                if (stopping_) return false;
            }
            // The offset counts the filler already sent. With a total of 100000 the calls write
            // 65536 and then 34464 bytes, and the next one finds nothing left and ends the answer.
            const long long left = total - static_cast<long long>(offset);
            if (left <= 0) {
                sink.done();
                return true;
            }
            return sink.write(kChunk.data(), static_cast<size_t>(std::min<long long>(left, kChunk.size())));
        });
        return;
    }
    answerNormally(req, res);
    if (options_.dripMs > 0 && res.content_length_ == 0 && !res.body.empty()) {
        // The same answer, one byte at a time: never silent long enough to count as a stall.
        auto body = std::make_shared<std::string>(std::move(res.body));
        // The bytes now belong to the shared pointer, which the provider keeps alive after this
        // call; the body is emptied so that the answer has only one source.
        res.body.clear();
        std::string type = res.get_header_value("Content-Type");
        // The size is declared, unlike in the huge answer, and httplib calls until it is reached.
        // An answer of 300 bytes at 20 ms a byte takes about 6 seconds.
        res.set_content_provider(body->size(), type, [this, body](size_t offset, size_t, httplib::DataSink& sink) {
            if (!pause(options_.dripMs)) return false;
            return sink.write(body->data() + offset, 1);
        });
    }
}

// Refuse is tested before garbage, and both come before the target is parsed, so they also apply
// to the network probe.
void DevServer::answerNormally(const httplib::Request& req, httplib::Response& res) {
    if (options_.refuse) {
        failure(res, 503, "refused");
        return;
    }
    if (options_.garbage) {
        res.status = 200;
        static const char kGarbage[] = "\x01\x02 this is neither a property list nor a zip \xff\xfe";
        res.set_content(std::string(kGarbage, sizeof kGarbage - 1), "application/octet-stream");
        return;
    }
    RequestTarget target = RequestTarget::parse(req.target);
    if (target.path == "/") {
        // The network probe.
        res.set_content("devserver\n", "text/plain");
        return;
    }
    const std::string base = kBasePath;
    if (target.path.compare(0, base.size(), base) != 0) {
        failure(res, 404, "unknown request");
        return;
    }
    // The route keeps its leading slash, as in "/users/check.plist", which is the form answer()
    // and the route sets compare with.
    answer(target.path.substr(base.size()), target, req, res);
}

// Each entry pairs a file on disk with its name in the archive.
void DevServer::answerZip(const ServerContent::Files& files, httplib::Response& res) {
    std::string bytes;
    if (!zips_.build(files, options_.climbingZip, bytes)) {
        failure(res, 500, "cannot build the archive");
        return;
    }
    // A zip's directory stands at its end, so the cut loses it. The declared length is that of the
    // half, so the transfer itself looks complete.
    if (options_.truncatedZip) bytes.resize(bytes.size() / 2);
    res.status = 200;
    res.set_content(bytes, kZipType);
}

// The routes above the username check do without that parameter in the target; those below it can
// rely on a name that is not empty.
void DevServer::answer(const std::string& route, const RequestTarget& target, const httplib::Request& req,
                       httplib::Response& res) {
    const std::string user = target.param("username");

    if (route == "/tembolaria/ts.plist") {
        success(res, {{"cts", "<integer>" + std::to_string(std::time(nullptr)) + "</integer>"}});
        return;
    }
    if (route == "/users/add-static-session.plist" && req.method == "POST") {
        // The upload is a multipart form, so the name is taken from its fields and not from the
        // target.
        std::string name = req.has_file("username") ? req.get_file_value("username").content : std::string();
        if (name.empty() || !req.has_file("staticFile")) {
            failure(res, 400, "username and staticFile are required");
            return;
        }
        std::string file = sessionFile(name);
        // The rename replaces an earlier session only once the new one is completely written; a
        // failed upload leaves the old one in place.
        std::string temp = file + ".tmp";
        bool ok = false;
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << req.get_file_value("staticFile").content;
            out.flush();
            ok = bool(out);
        }
        if (!ok || std::rename(temp.c_str(), file.c_str()) != 0) {
            std::remove(temp.c_str());
            failure(res, 500, "cannot keep the session");
            return;
        }
        success(res);
        return;
    }
    if (route == "/game-info/download.json") {
        // The catalogue request spells its key "usernaem".
        if (target.param("usernaem").empty()) {
            failure(res, 400, "usernaem is required");
            return;
        }
        std::string catalogue = content_.catalogueFile();
        if (catalogue.empty()) {
            failure(res, 404, "no catalogue");
            return;
        }
        answerZip({{catalogue, "GameInfo.json"}}, res);
        return;
    }
    if (user.empty()) {
        failure(res, 400, "username is required");
        return;
    }
    if (route == "/users/check.plist") {
        if (players_.isKnown(user)) {
            success(res, {{"username", str(user)}});
        } else {
            failure(res, 200, "unknown user");
        }
        return;
    }
    if (route == "/users/login.plist") {
        // add() also returns true for a player it already has, so logging in again succeeds.
        if (!players_.add(user)) {
            failure(res, 500, "cannot keep the player");
            return;
        }
        success(res, {{"username", str(user)}, {"name", str(target.param("name"))},
                      {"platform", str(target.param("platform"))}});
        return;
    }
    if (route == "/sprites/get.plist") {
        const std::string code = target.param("code");
        // The code comes from the client and selects files, so it has to pass as a plain file name
        // before packFiles() sees it. The quality must be present but does not affect the choice.
        if (!SafeName::isFileName(code) || target.param("quality").empty()) {
            failure(res, 400, "code and quality are required");
            return;
        }
        ServerContent::Files files = content_.packFiles(code);
        if (files.empty()) {
            failure(res, 404, "no pictures for " + code);
            return;
        }
        answerZip(files, res);
        return;
    }
    if (route == "/game-info/download-images.plist") {
        ServerContent::Files files = content_.allPackFiles();
        if (files.empty() || target.param("quality").empty()) {
            failure(res, 404, "no pictures");
            return;
        }
        answerZip(files, res);
        return;
    }
    if (route == "/game-info/image-versions.plist") {
        success(res, {{"versions", "<dict/>"}});
        return;
    }
    if (route == "/users/get-static-session.plist") {
        std::ifstream in(sessionFile(user), std::ios::binary);
        if (!in) {
            failure(res, 404, "no session");
            return;
        }
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        res.set_header("sk_manually_modified", "0");
        res.set_content(bytes, kZipType);
        return;
    }
    if (kStatusRoutes.count(route)) {
        success(res);
        return;
    }
    if (kListRoutes.count(route)) {
        success(res, {{"data", "<array/>"}});
        return;
    }
    failure(res, 404, "unknown request");
}
