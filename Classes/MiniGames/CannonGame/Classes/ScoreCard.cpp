#include "MiniGames/CannonGame/Classes/ScoreCard.h"

#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"

ScoreCard* ScoreCard::createRetained(GameWorld*, FlashFile*) {
    auto* card = new ScoreCard();
    card->init();
    return card;
}

void ScoreCard::createScorePage() { miniGameTrace("ScoreCard", "createScorePage"); }
