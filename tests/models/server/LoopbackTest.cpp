#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Files.h"
#include "base/Task.h"
#include "classify/Classifier.h"
#include "doubles/Doubles.h"
#include "doubles/HttpServer.h"
#include "models/server/ChatUrl.h"
#include "models/server/LoopbackPost.h"
#include "models/server/ServerModel.h"

// Nothing leaves this machine: whatever the environment and the server say, requests go to the one
// address that was named, and to it alone.

namespace brindlet {
namespace {

using doubles::HttpServer;
using namespace std::chrono_literals;

const std::string bill = doubles::chatCompletion(R"({"category":"billOrPayment"})");

HttpServer::Script always(HttpServer::Reply reply) {
    return [reply = std::move(reply)](const HttpServer::Request&) { return reply; };
}

Category classified(const HttpServer& server) {
    ServerModel model(chatUrl(server.url()).value(), "", {5s, 1h});
    return Classifier(model).classify("a@b.example", "Your bill", "Amount due");
}

/// The environment as it is to be for one test, put back afterwards. No other thread of these tests
/// reads it.
class Environment {
  public:
    explicit Environment(const std::map<std::string, std::string>& values) {
        for (const auto& [name, value] : values) {
            const char* const old = std::getenv(name.c_str());
            before_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            ::setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : before_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

  private:
    std::map<std::string, std::optional<std::string>> before_;
};

TEST(Loopback, NoProxyIsEverAsked) {
    HttpServer proxy(always(HttpServer::answer(bill)));
    HttpServer server(always(HttpServer::answer(bill)));
    std::map<std::string, std::string> named{{"no_proxy", ""}, {"NO_PROXY", ""}};
    for (const char* const name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                   "all_proxy", "ALL_PROXY", "proxy", "PROXY"})
        named[name] = proxy.url();
    {
        const Environment environment(named);
        EXPECT_EQ(classified(server), Category::billOrPayment);
    }
    named["all_proxy"] = named["ALL_PROXY"] = "socks5h://127.0.0.1:" + std::to_string(proxy.port());
    named["http_proxy"] = named["HTTP_PROXY"] = "";
    {
        const Environment environment(named);
        EXPECT_EQ(classified(server), Category::billOrPayment);
    }
    EXPECT_EQ(proxy.connections(), 0);
    EXPECT_EQ(server.connections(), 2);
}

TEST(Loopback, NoRedirectIsEverFollowed) {
    HttpServer elsewhere(always(HttpServer::answer(bill)));
    for (const std::string status : {"301 Moved", "302 Found", "303 See Other", "307 Temporary",
                                     "308 Permanent", "200 OK", "201 Created"}) {
        HttpServer server(always(HttpServer::answer(
            "", status + "\r\nLocation: " + elsewhere.url() + "/v1/chat/completions" +
                    "\r\nRefresh: 0; url=" + elsewhere.url() + "\r\nContent-Location: " +
                    elsewhere.url() + "\r\nAlt-Svc: http/1.1=\"127.0.0.1:" +
                    std::to_string(elsewhere.port()) + "\"; ma=3600")));
        EXPECT_EQ(classified(server), Category::cannotTell) << status;
        EXPECT_EQ(classified(server), Category::cannotTell) << status;
        EXPECT_EQ(server.connections(), 2) << status;
    }
    EXPECT_EQ(elsewhere.connections(), 0);
}

TEST(Loopback, NothingButTheRequestGoesOut) {
    const doubles::TemporaryDirectories directories;
    const std::string login =
        "machine 127.0.0.1 login robin password secret\ndefault login x password y\n";
    for (const char* const name : {".netrc", "_netrc", ".curlrc"})
        ASSERT_TRUE(files::write(directories.home() + "/" + name, login));
    const Environment environment({{"HOME", directories.home()},
                                   {"CURL_HOME", directories.home()},
                                   {"XDG_CONFIG_HOME", directories.home()},
                                   {"NETRC", directories.home() + "/.netrc"}});
    HttpServer server(always(HttpServer::answer(
        bill, "200 OK\r\nSet-Cookie: a=b; Path=/\r\nStrict-Transport-Security: max-age=99999")));
    EXPECT_EQ(classified(server), Category::billOrPayment);
    EXPECT_EQ(classified(server), Category::billOrPayment);
    ASSERT_EQ(server.requests().size(), 2u);
    const std::string length = std::to_string(server.requests()[0].body.size());
    for (const auto& request : server.requests())
        EXPECT_EQ(request.head, "POST /v1/chat/completions HTTP/1.1\r\nHost: 127.0.0.1:" +
                                    std::to_string(server.port()) +
                                    "\r\nAccept: */*\r\nContent-Type: application/json\r\n"
                                    "Content-Length: " +
                                    length + "\r\n\r\n");
}

// Should an address ever come this far that is none of this machine's, there is no socket for it.
// 0.0.0.0 is one that would be answered here.
TEST(Loopback, NoSocketIsMadeForAnotherAddress) {
    HttpServer server(always(HttpServer::answer(bill)));
    const std::string port = ":" + std::to_string(server.port()) + "/";
    const auto post = [](const std::string& url) {
        return postOnLoopback(url, "{}", 5s, {}).outcome;
    };
    EXPECT_EQ(post("http://127.0.0.1" + port), LoopbackReply::Outcome::answered);
    for (const std::string& url :
         {"http://0.0.0.0" + port, "http://[::ffff:127.0.0.1]" + port, "http://[::]" + port,
          "http://robin:secret@127.0.0.1" + port, "https://127.0.0.1" + port,
          "ftp://127.0.0.1" + port, "gopher://127.0.0.1" + port, "dict://127.0.0.1" + port,
          std::string("file:///etc/hostname"), std::string("")})
        EXPECT_EQ(post(url), LoopbackReply::Outcome::failed) << url;
    EXPECT_EQ(server.connections(), 1);
}

/// The port that a descriptor of ours is connected to; none when it is no such thing.
int portBehind(int descriptor) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (::getpeername(descriptor, reinterpret_cast<sockaddr*>(&address), &size) != 0) return 0;
    return ntohs(address.sin_port);
}

// A program that we start meanwhile would keep the server waiting for its end.
TEST(Loopback, NoChildInheritsTheConnection) {
    HttpServer server(always({"", false, true}));
    ServerModel model(chatUrl(server.url()).value(), "", {30s, 1h});
    const CancelToken abandoned;
    TaskGroup<Category> call(1);
    call.add([&] { return Classifier(model).classify("", "", "", abandoned); });
    ASSERT_TRUE(server.waitForRequests(1));
    int found = 0;
    for (int descriptor = 0; descriptor < 1024; ++descriptor) {
        if (portBehind(descriptor) != server.port()) continue;
        ++found;
        EXPECT_NE(::fcntl(descriptor, F_GETFD) & FD_CLOEXEC, 0);
    }
    EXPECT_EQ(found, 1);
    abandoned.cancel();
    EXPECT_EQ(call.next(), Category::cannotTell);
}

TEST(Loopback, IsAHundredAndTwentySevenAndOne) {
    const auto v4 = [](const char* text) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        EXPECT_EQ(::inet_pton(AF_INET, text, &address.sin_addr), 1) << text;
        return isLoopback(reinterpret_cast<const sockaddr&>(address));
    };
    const auto v6 = [](const char* text) {
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        EXPECT_EQ(::inet_pton(AF_INET6, text, &address.sin6_addr), 1) << text;
        return isLoopback(reinterpret_cast<const sockaddr&>(address));
    };
    for (const char* const text : {"127.0.0.1", "127.0.0.0", "127.255.255.255", "127.1.2.3"})
        EXPECT_TRUE(v4(text)) << text;
    for (const char* const text :
         {"0.0.0.0", "126.255.255.255", "128.0.0.0", "1.0.0.127", "192.168.0.1", "255.255.255.255"})
        EXPECT_FALSE(v4(text)) << text;
    EXPECT_TRUE(v6("::1"));
    for (const char* const text :
         {"::", "::2", "1::1", "::ffff:127.0.0.1", "::127.0.0.1", "fe80::1", "100::"})
        EXPECT_FALSE(v6(text)) << text;
    sockaddr unspecified{};
    EXPECT_FALSE(isLoopback(unspecified));
}

}  // namespace
}  // namespace brindlet
