#include "game/sdk/SdkTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/sdk/InteractiveSDKObj.h"
#include "game/sdk/MediationAdInter.h"
#include "game/sdk/QuellmarkAndriodSDK.h"
#include "game/sdk/SDKMgr.h"

namespace game {

void RegisterSdkTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Register<SDKMgr>("SDKMgr");
    registry.Register<QuellmarkAndriodSDK>("QuellmarkAndriodSDK");
    registry.Register<InteractiveSDKObj>("InteractiveSDKObj");
    registry.Register<MediationAdInter>("MediationAdInter");
}

}  // namespace game
