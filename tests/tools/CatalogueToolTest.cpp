#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// The sample catalogue is generated from the tables in tools/make-catalogue: an edit made to one
// and not the other shows here.
TEST(CatalogueTool, CommittedCatalogueMatchesItsTables) {
    if (std::system("command -v python3 > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const std::string command =
        std::string("python3 '") + TEMBOLARIA_SOURCE_DIR + "/tools/make-catalogue/make_catalogue.py' --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}
