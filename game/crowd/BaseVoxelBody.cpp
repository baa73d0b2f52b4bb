/*
 * Loads a body part's kind and its two layout axes from named fields.
 */
#include "game/crowd/BaseVoxelBody.h"

#include "engine/core/FieldReader.h"

namespace game {

void BaseVoxelBody::ReadFields(engine::FieldReader& reader) {
    reader.Read("BodyType", BodyType_);
    reader.Read("BaseAxis1", BaseAxis1);
    reader.Read("BaseAxis2", BaseAxis2);
}

}  // namespace game
