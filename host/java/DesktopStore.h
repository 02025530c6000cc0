#pragma once

#include <string>

// The platform store, simulated: a purchase request finishes at once (approved by default, or
// declined), and the game polls for it and then resets it, as it does on a phone.
class DesktopStore {
public:
    void setApproving(bool approving) { approving_ = approving; }
    // False while an earlier finished purchase is still waiting to be handled.
    bool requestPurchase(const std::string& productId);
    bool isTransactionFinished() const { return finished_; }
    const std::string& finishedProductId() const { return productId_; }
    bool reset();

private:
    bool approving_ = true;
    bool finished_ = false;
    std::string productId_;
};
