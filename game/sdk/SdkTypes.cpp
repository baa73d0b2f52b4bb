/*
 * Maps the names used in scene files to component classes. The strings are a contract with those
 * files: if a class is renamed, its string must stay or the scenes must change too.
 */
#include "game/sdk/SdkTypes.h"

#include "game/flow/GameTypeRegistry.h"
#include "game/sdk/InteractiveSDKObj.h"
#include "game/sdk/MediationAdInter.h"
#include "game/sdk/QuellmarkAndriodSDK.h"
#include "game/sdk/SDKMgr.h"

namespace game {

void RegisterSdkTypes() {
    RegisterGameType<SDKMgr>("SDKMgr");
    RegisterGameType<QuellmarkAndriodSDK>("QuellmarkAndriodSDK");
    RegisterGameType<InteractiveSDKObj>("InteractiveSDKObj");
    RegisterGameType<MediationAdInter>("MediationAdInter");
}

}  // namespace game
