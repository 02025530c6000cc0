#pragma once

#include <string>

// The player's balances, level and current city. Play changes balances only through the HUD's
// score update, which clamps; the setters here store what they are given.
class GameScoreDetails {
public:
    static GameScoreDetails* getInstance();
    // Drops the record; the next getInstance() starts a fresh one. Called on quit.
    static void destroyInstance();

    int getBananas() const { return bananas; }
    void setBananas(int value) { bananas = value; }
    int getTicketStubs() const { return tickets; }
    void setTickets(int value) { tickets = value; }
    int getPoints() const { return points; }
    void setPoints(int value) { points = value; }
    int getCurrentLevel() const { return currentLevel; }
    void setCurrentLevel(int value) { currentLevel = value; }
    int getRequiredPoints() const { return requiredPoints; }
    void setRequiredPoints(int value) { requiredPoints = value; }
    int getBolts() const { return bolts; }
    void setBolts(int value) { bolts = value; }

    std::string getCurrentCity() const { return currentCity; }
    std::string getCurrentCityCode() const { return currentCityCode; }
    int getCurrentCityID() const { return currentCityID; }
    // 1..6 picks the city's name and catalogue code; anything else means no city (-1, "", "").
    void setCurrentCityID(int id);

private:
    GameScoreDetails();

    int bananas = 0;
    int tickets = 0;
    int points = 0;
    int currentLevel = 0;
    int requiredPoints = 0;
    int bolts = 0;
    std::string currentCity;
    std::string currentCityCode;
    int currentCityID = -1;
};
