#pragma once

#include <deque>

#include "engine/nodes/Layer.h"

// A full-window dialog layer and the one process-wide queue of dialog requests: one dialog shows
// at a time, with the game in the dialog state; the rest wait. The dialog kinds' own builders and
// buttons come with the dialogs; here is the queue and what the root scene calls.
class AlertViewController : public engine::Layer {
public:
    static AlertViewController* create();

    // Appends {type, data}; builds the dialog at once (entering the dialog state) when it is the
    // only request, otherwise it waits.
    void showAlert(int type, engine::Ref* data);
    static bool isAlertQueueEmpty();
    static std::size_t alertQueueSize();
    // Requests the dialog state and builds the dialog at the head of the queue; removes this layer
    // when the queue is empty.
    void checkForAlertsInQueue();
    // Swaps downloaded pictures in place of the dialog's spinners.
    void updateLoadingImages();
    // Closes the showing dialog: the next queued one shows, or the game returns to the circus map.
    void closeAlert();

    // The kind and data of the dialog on screen (-1 and null when none).
    int getShownType() const { return shownType; }
    engine::Ref* getShownData() const { return shownData; }
    int getImageUpdates() const { return imageUpdates; }

    // Drops every waiting request (for a new run in the same process).
    static void clearQueue();

protected:
    AlertViewController() = default;
    ~AlertViewController() override;

private:
    struct Request {
        int type;
        engine::Ref* data;  // retained while queued
    };
    static std::deque<Request>& queue();
    void buildHead();

    int shownType = -1;
    engine::Ref* shownData = nullptr;
    int imageUpdates = 0;
};
