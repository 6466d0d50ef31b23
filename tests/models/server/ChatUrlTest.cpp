#include "models/server/ChatUrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlet {
namespace {

TEST(ChatUrl, NamesThisMachineAndNothingElse) {
    struct Row {
        std::string server, url;
    };
    const std::vector<Row> rows{
        {"http://127.0.0.1", "http://127.0.0.1/v1/chat/completions"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/v1/chat/completions"},
        {"http://127.0.0.1:1", "http://127.0.0.1:1/v1/chat/completions"},
        {"http://127.0.0.1:65535", "http://127.0.0.1:65535/v1/chat/completions"},
        {"http://127.255.255.255:80", "http://127.255.255.255:80/v1/chat/completions"},
        {"http://127.0.0.0", "http://127.0.0.0/v1/chat/completions"},
        {"http://[::1]", "http://[::1]/v1/chat/completions"},
        {"http://[::1]:8080", "http://[::1]:8080/v1/chat/completions"},
        {"HTTP://127.0.0.1", "http://127.0.0.1/v1/chat/completions"},
        // A name is looked up by whoever is asked; this one never is.
        {"http://localhost:11434", "http://127.0.0.1:11434/v1/chat/completions"},
        {"http://LocalHost", "http://127.0.0.1/v1/chat/completions"},
        // As much of the end as manuals and other programs show.
        {"http://localhost:11434/", "http://127.0.0.1:11434/v1/chat/completions"},
        {"http://localhost:11434/v1", "http://127.0.0.1:11434/v1/chat/completions"},
        {"http://localhost:11434/v1/", "http://127.0.0.1:11434/v1/chat/completions"},
        {"http://[::1]:80/v1/chat/completions", "http://[::1]:80/v1/chat/completions"},
        {"http://127.0.0.1:8080/api", "http://127.0.0.1:8080/api/v1/chat/completions"},
        {"http://127.0.0.1/my-model_2.0~x/v1",
         "http://127.0.0.1/my-model_2.0~x/v1/chat/completions"},
        {"http://127.0.0.1/chat/completions",
         "http://127.0.0.1/chat/completions/v1/chat/completions"},
    };
    for (const auto& row : rows) EXPECT_EQ(chatUrl(row.server), row.url) << row.server;
}

TEST(ChatUrl, RefusesEverythingElse) {
    const std::vector<std::string> refused{
        "",
        "http://",
        "http:///v1",
        "127.0.0.1",
        "127.0.0.1:8080",
        "localhost:8080",
        "//127.0.0.1",
        "http:127.0.0.1",
        "http:/127.0.0.1",
        "https://127.0.0.1",
        "https://localhost",
        "ftp://127.0.0.1",
        "file:///127.0.0.1",
        "unix:///tmp/socket",
        // Other machines, and addresses that stand for all of one's own.
        "http://example.com",
        "http://128.0.0.1",
        "http://126.255.255.255",
        "http://10.0.0.1",
        "http://192.168.1.10:8080",
        "http://169.254.169.254",
        "http://0.0.0.0:8080",
        "http://0",
        "http://[::]",
        "http://[fe80::1]",
        "http://[::2]",
        // Names that may lead anywhere.
        "http://localhost.",
        "http://localhost.example.com",
        "http://mylocalhost",
        "http://127.0.0.1.example.com",
        "http://127.0.0.1.nip.io",
        "http://ip6-localhost",
        "http://\u24DB\u24DE\u24D2alhost",
        // Loopback in spellings that not all read alike.
        "http://127.0.0.1.",
        "http://127.1",
        "http://127.0.1",
        "http://127",
        "http://127.0.0.01",
        "http://0177.0.0.1",
        "http://0x7f.0.0.1",
        "http://0x7f000001",
        "http://2130706433",
        "http://017700000001",
        "http://127.0.0.256",
        "http://127.0.0.1000",
        "http://127.0.0.-1",
        "http://127.0.0.+1",
        "http://127.0.0",
        "http://127.0.0.",
        "http://127..0.1",
        "http://.127.0.0.1",
        "http://127.0.0.1.1",
        "http://127.0.0.\u0661",
        "http://127.0.0.1%00",
        "http://127%2e0.0.1",
        "http://::1",
        "http://::1:8080",
        "http://[::1",
        "http://::1]",
        "http://[0:0:0:0:0:0:0:1]",
        "http://[::0001]",
        "http://[::ffff:127.0.0.1]",
        "http://[::ffff:7f00:1]",
        "http://[::127.0.0.1]",
        "http://[::1%25lo]",
        "http://[127.0.0.1]",
        // Where what looks like the host is somebody's name.
        "http://127.0.0.1@evil.example",
        "http://127.0.0.1:80@evil.example",
        "http://127.0.0.1:pass@evil.example:80",
        "http://user@127.0.0.1",
        "http://user:pass@127.0.0.1:8080",
        "http://@127.0.0.1",
        "http://[::1]@evil.example",
        "http://evil.example#@127.0.0.1",
        "http://evil.example?127.0.0.1",
        "http://127.0.0.1#@evil.example/",
        "http://127.0.0.1?@evil.example/",
        "http://127.0.0.1\\@evil.example",
        "http:\\\\127.0.0.1",
        "http://127.0.0.1;evil.example",
        "http://127.0.0.1,evil.example",
        // Ports.
        "http://127.0.0.1:",
        "http://127.0.0.1:/",
        "http://127.0.0.1:0",
        "http://127.0.0.1:65536",
        "http://127.0.0.1:99999999999999999999",
        "http://127.0.0.1:-80",
        "http://127.0.0.1:+80",
        "http://127.0.0.1:080",
        "http://127.0.0.1:80a",
        "http://127.0.0.1:80:80",
        "http://127.0.0.1:0x50",
        "http://127.0.0.1: 80",
        "http://[::1]80",
        "http://[::1]:0",
        "http://[::1]:65536",
        // Paths.
        "http://127.0.0.1//",
        "http://127.0.0.1//evil.example",
        "http://127.0.0.1/a//b",
        "http://127.0.0.1/..",
        "http://127.0.0.1/../a",
        "http://127.0.0.1/a/./b",
        "http://127.0.0.1/a?b",
        "http://127.0.0.1/a#b",
        "http://127.0.0.1/a@b",
        "http://127.0.0.1/a b",
        "http://127.0.0.1/%2e%2e",
        "http://127.0.0.1/\u00E9",
        // Blanks, line ends and NUL anywhere.
        " http://127.0.0.1",
        "http://127.0.0.1 ",
        "http://127.0.0.1\n",
        "http://127.0.0.1\r\nHost: evil.example",
        "http://127.0.0.1\t:80",
        "http:// 127.0.0.1",
        std::string("http://127.0.0.1\0.evil.example", 31),
        std::string("http://127.0.0.1/\0", 18),
    };
    for (const auto& server : refused) EXPECT_EQ(chatUrl(server), std::nullopt) << server;
}

// Nothing that can be made of an accepted name by changing one byte leads to another machine.
TEST(ChatUrl, OneChangedByteNeverLeadsAway) {
    for (const std::string server :
         {"http://127.0.0.1:8080/a", "http://[::1]:8080", "http://localhost"})
        for (std::size_t at = 0; at < server.size(); ++at)
            for (int byte = 0; byte < 256; ++byte)
                for (const bool inserted : {false, true}) {
                    std::string changed = server;
                    if (inserted)
                        changed.insert(at, 1, static_cast<char>(byte));
                    else
                        changed[at] = static_cast<char>(byte);
                    const auto url = chatUrl(changed);
                    if (!url) continue;
                    EXPECT_TRUE(url->starts_with("http://127.") || url->starts_with("http://[::1]"))
                        << changed << " gives " << *url;
                    const auto host = url->substr(7, url->find('/', 7) - 7);
                    EXPECT_EQ(host.find_first_not_of("0123456789.:[]"), std::string::npos)
                        << changed << " gives " << *url;
                }
}

}  // namespace
}  // namespace brindlet
