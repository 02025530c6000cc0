#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <sstream>

#include "support/DevServerProcess.h"
#include "support/NetTestFiles.h"

extern char** environ;

namespace {

// Runs the desktop program headless to its end, its standard error into a file.
int runGame(const std::vector<std::string>& args, const std::string& errFile) {
    std::string program = std::string(TEMBOLARIA_BINARY_DIR) + "/tembolaria";
    std::vector<char*> argv{program.data()};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> lines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The first showing of the map asks once for the pack of each character walking at level 1.
std::vector<std::string> characterPacks(const std::string& api, const std::string& id) {
    std::vector<std::string> out;
    for (const char* code : {"o267", "o273", "o311", "o312", "o313", "o320", "o325", "o326", "o254"})
        out.push_back(api + "/sprites/get.plist&username=" + id + "&code=" + code + "&quality=hd");
    return out;
}

// The requests of the game itself: the Java side's background pass for the missing image packs
// (queries of the usual form, "?username=") runs beside them in no fixed order.
std::vector<std::string> gameRequests(const std::vector<std::string>& all, const std::string& api) {
    std::vector<std::string> out;
    for (const std::string& target : all)
        if (target.rfind(api + "/sprites/get.plist?", 0) != 0) out.push_back(target);
    return out;
}

// The codes that the Java side fetched, in order.
std::vector<std::string> backgroundPacks(const std::vector<std::string>& all, const std::string& api) {
    std::vector<std::string> out;
    for (const std::string& target : all) {
        if (target.rfind(api + "/sprites/get.plist?", 0) != 0) continue;
        const std::string::size_type at = target.find("&code=");
        out.push_back(at == std::string::npos ? std::string() : target.substr(at + 6, target.find('&', at + 6) - at - 6));
    }
    return out;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// What ./play does: the game pointed at the local server registers a new player and fetches the
// catalogue; started again, it meets a known player and goes straight on.
TEST(GameAgainstDevServer, NewPlayerRegistersThenIsKnownOnTheNextStart) {
    NetTestFolder root;
    DevServerProcess server;
    ASSERT_TRUE(server.start({"--content", std::string(TEMBOLARIA_BINARY_DIR) + "/package", "--data", root / "data",
                              "--log", root / "requests.log"}));
    std::vector<std::string> game{"--headless", "--frames", "300", "--cache", root / "cache", "--cloud",
                                  root / "cloud", "--package", std::string(TEMBOLARIA_BINARY_DIR) + "/package",
                                  "--server", server.url()};

    ASSERT_EQ(runGame(game, root / "first.err"), 0);
    std::string id = lines(nettest::readFile(root / "cache/DeviceId.txt")).at(0);
    const std::string api = "/api/v1/tembolaria-dev-sandbox";
    const std::vector<std::string> first = lines(nettest::readFile(root / "requests.log"));
    EXPECT_EQ(gameRequests(first, api),
              joined({"/", api + "/users/check.plist?username=" + id,
                      api + "/users/login.plist?username=" + id + "&deviceId=" + id + "&udid=" + id +
                          "&name=Tembolaria&platform=Android",
                      api + "/game-info/download.json?usernaem=" + id},
                     characterPacks(api, id)));
    EXPECT_NE(nettest::readFile(root / "first.err").find("state 1 -> 2"), std::string::npos);
    EXPECT_EQ(nettest::readFile(root / "cache/GameData/GameInfo.json"),
              nettest::readFile(std::string(TEMBOLARIA_BINARY_DIR) + "/package/server/GameInfo.json"));

    ASSERT_EQ(server.stop(), 0);
    ASSERT_TRUE(nettest::writeFile(root / "requests.log", ""));
    ASSERT_TRUE(server.start({"--content", std::string(TEMBOLARIA_BINARY_DIR) + "/package", "--data", root / "data",
                              "--log", root / "requests.log"}));
    game.back() = server.url();
    ASSERT_EQ(runGame(game, root / "second.err"), 0);
    const std::vector<std::string> second = lines(nettest::readFile(root / "requests.log"));
    EXPECT_EQ(gameRequests(second, api), (std::vector<std::string>{"/", api + "/users/check.plist?username=" + id}));
    // The shop's Souvenir Booth is among the first pass's packs; no pack is fetched twice over both
    // starts, since a fetched pack's pictures are on disk at the second.
    std::vector<std::string> packs = joined(backgroundPacks(first, api), backgroundPacks(second, api));
    EXPECT_NE(std::find(packs.begin(), packs.end(), "o4"), packs.end());
    std::sort(packs.begin(), packs.end());
    EXPECT_EQ(std::adjacent_find(packs.begin(), packs.end()), packs.end());
    EXPECT_NE(nettest::readFile(root / "second.err").find("state 1 -> 2"), std::string::npos);
}

// A damaged identity file on a returning machine: the Java side replaces it with a fresh identity
// (one log line), and the start registers that identity and reaches the circus map, instead of
// failing its way to "Exiting Game, poor network connection.".
TEST(GameAgainstDevServer, DamagedIdentityStartReachesTheMapWithAFreshIdentity) {
    // A name that climbs out of its folder, and bytes that name nothing (the loader's own tests
    // cover the other shapes; each run here starts the whole program).
    for (const std::string& damaged : {std::string("../../etc/passwd\n"), std::string("\xff\xfe\0\x01", 4)}) {
        SCOPED_TRACE(damaged);
        NetTestFolder root;
        DevServerProcess server;
        ASSERT_TRUE(server.start({"--content", std::string(TEMBOLARIA_BINARY_DIR) + "/package", "--data",
                                  root / "data", "--log", root / "requests.log"}));
        ASSERT_TRUE(nettest::writeFile(root / "cache/DeviceId.txt", damaged));
        ASSERT_EQ(runGame({"--headless", "--frames", "300", "--cache", root / "cache", "--cloud", root / "cloud",
                           "--package", std::string(TEMBOLARIA_BINARY_DIR) + "/package", "--server", server.url()},
                          root / "game.err"),
                  0);
        server.stop();
        const std::string log = nettest::readFile(root / "game.err");
        const std::string id = lines(nettest::readFile(root / "cache/DeviceId.txt")).at(0);
        ASSERT_EQ(id.rfind("lin", 0), 0u) << id;
        int identityLines = 0;
        for (const std::string& line : lines(log)) {
            identityLines += line.find("stored identity refused, new identity " + id) != std::string::npos;
        }
        EXPECT_EQ(identityLines, 1) << log;
        EXPECT_NE(log.find("state 1 -> 2"), std::string::npos) << log;
        EXPECT_EQ(log.find("poor network"), std::string::npos) << log;
        const std::string api = "/api/v1/tembolaria-dev-sandbox";
        EXPECT_EQ(gameRequests(lines(nettest::readFile(root / "requests.log")), api),
                  joined({"/", api + "/users/check.plist?username=" + id,
                          api + "/users/login.plist?username=" + id + "&deviceId=" + id + "&udid=" + id +
                              "&name=Tembolaria&platform=Android",
                          api + "/game-info/download.json?usernaem=" + id},
                         characterPacks(api, id)));
    }
}
