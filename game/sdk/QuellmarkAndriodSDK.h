#pragma once

#include <functional>

#include "game/flow/Singleton.h"

namespace game {

/// The screens' entry to interstitials and the rewarded video.
class QuellmarkAndriodSDK : public Singleton<QuellmarkAndriodSDK> {
public:
    /// Win screen's continue button.
    static constexpr int kPosContinue = 1;
    /// Fail screen's no-thanks button.
    static constexpr int kPosNoThanks = 2;

    /// Shows an interstitial if one is loaded and, only then, sends the position's design event.
    void ShowInter(int pos);
    /// No rewarded-video service is connected: `reward` is called at once with false.
    void ShowVideo(const std::function<void(bool)>& reward);
    void LoadVideo() {}
    void LoadInter() {}
};

}  // namespace game
