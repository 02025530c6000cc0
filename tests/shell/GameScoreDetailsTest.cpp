/*
 * Checks the single shared record of a player's city, level and amounts. The tests read and change
 * one instance that outlives each of them, so values carry over until destroyInstance() is called
 * and the next getInstance() builds a new record.
 */
#include <gtest/gtest.h>

#include "shell/GameScoreDetails.h"

// Reads the shared record without resetting it, so no earlier test in the same process may have
// changed it.
TEST(GameScoreDetails, FreshRecordStandsInRomeWithNothing) {
    GameScoreDetails* w = GameScoreDetails::getInstance();
    EXPECT_EQ(w, GameScoreDetails::getInstance());
    EXPECT_EQ(w->getCurrentCityID(), 1);
    EXPECT_EQ(w->getCurrentCity(), "Rome");
    EXPECT_EQ(w->getCurrentCityCode(), "o85");
    EXPECT_EQ(w->getCurrentLevel(), 0);
    EXPECT_EQ(w->getRequiredPoints(), 0);
    // The bitwise OR is 0 only if all four amounts are 0.
    EXPECT_EQ(w->getBananas() | w->getTicketStubs() | w->getPoints() | w->getBolts(), 0);
}

TEST(GameScoreDetails, CityTable) {
    GameScoreDetails* w = GameScoreDetails::getInstance();
    struct Case {
        int id;
        int expectId;
        const char* name;
        const char* code;
    };
    // Rome comes after the other cities, so its row tests a real change and not the starting
    // value. The ids outside 1 to 6 come last, where a city left over from the row before would
    // show.
    for (Case c : {Case{2, 2, "Paris", "o86"}, Case{3, 3, "Moscow", "o87"}, Case{4, 4, "London", "o88"},
                   Case{5, 5, "NYC", "o89"}, Case{6, 6, "All", "o526"}, Case{1, 1, "Rome", "o85"},
                   Case{0, -1, "", ""}, Case{7, -1, "", ""}, Case{-1, -1, "", ""}}) {
        w->setCurrentCityID(c.id);
        EXPECT_EQ(w->getCurrentCityID(), c.expectId) << c.id;
        EXPECT_EQ(w->getCurrentCity(), c.name) << c.id;
        EXPECT_EQ(w->getCurrentCityCode(), c.code) << c.id;
    }
}

TEST(GameScoreDetails, SettersStoreValuesUnclamped) {
    GameScoreDetails* w = GameScoreDetails::getInstance();
    w->setBananas(-3);
    w->setTickets(-50);
    w->setPoints(-1);
    w->setBolts(-9);
    w->setCurrentLevel(12);
    w->setRequiredPoints(3400);
    EXPECT_EQ(w->getBananas(), -3);
    EXPECT_EQ(w->getTicketStubs(), -50);
    EXPECT_EQ(w->getPoints(), -1);
    EXPECT_EQ(w->getBolts(), -9);
    EXPECT_EQ(w->getCurrentLevel(), 12);
    EXPECT_EQ(w->getRequiredPoints(), 3400);

    GameScoreDetails::destroyInstance();
    EXPECT_EQ(GameScoreDetails::getInstance()->getBananas(), 0);
    EXPECT_EQ(GameScoreDetails::getInstance()->getCurrentCityID(), 1);
}
