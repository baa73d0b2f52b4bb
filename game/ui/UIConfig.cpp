/*
 * Builds the panel table on the first call and returns that same map afterwards; UIManager takes a
 * panel's layer from it and refuses to load names it lacks.
 */
#include "game/ui/UIConfig.h"

namespace game {

const std::map<std::string, UIInfo, std::less<>>& UIConfig::UIInfos() {
    static const std::map<std::string, UIInfo, std::less<>> infos = [] {
        std::map<std::string, UIInfo, std::less<>> made;
        for (const UIInfo& info :
             {UIInfo("UILoadingPanel", 3), UIInfo("UIStartPanel", 1), UIInfo("UIMainPanel", 2),
              UIInfo("UISucessPanel", 3), UIInfo("UIFailPanel", 3), UIInfo("UIStorePanel", 2)}) {
            made.emplace(info.Name, info);
        }
        return made;
    }();
    return infos;
}

}  // namespace game
