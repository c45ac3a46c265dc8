#pragma once

#include <functional>
#include <string>

// A consent platform: knows whether the data-protection question applies to this user and stores the
// acceptance under its preference key.
class BaseGdprPlatform {
public:
    explicit BaseGdprPlatform(std::string overrideGdprKey) : _overrideGdprKey(std::move(overrideGdprKey)) {}
    virtual ~BaseGdprPlatform() = default;

    // The preference under the key equals 1.
    bool IsGDPRAccepted() const;
    void SetIsGDPRAccepted(bool accepted);
    bool IsGdprAcceptedOrNotNeeded() const { return IsGDPRAccepted() || !IsGdprNeeded; }

    virtual void RequestToCheckShouldShowGDPR(std::function<void(bool)> result) = 0;
    virtual void OnGdprClickedAccept() = 0;

    bool IsGdprNeeded = false;

protected:
    std::string _overrideGdprKey = "local_gdpr_accepted";
};

// A platform without the ad-mediation service: the question always applies.
class DefaultGdprPlatform : public BaseGdprPlatform {
public:
    using BaseGdprPlatform::BaseGdprPlatform;

    void RequestToCheckShouldShowGDPR(std::function<void(bool)> result) override;
    void OnGdprClickedAccept() override { SetIsGDPRAccepted(true); }
};
