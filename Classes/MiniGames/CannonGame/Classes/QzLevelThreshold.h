#pragma once

#include "engine/base/Ref.h"

// One step of a score-to-tickets table: from this score on, the show pays these tickets.
class QzLevelThreshold : public engine::Ref {
public:
    QzLevelThreshold() = default;
    QzLevelThreshold(int points, int ticketStubs) : points(points), ticketStubs(ticketStubs) {}

    int getPoints() const { return points; }
    int getTicketStubs() const { return ticketStubs; }

private:
    int points = 0;
    int ticketStubs = 0;
};
