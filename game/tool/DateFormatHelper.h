#pragma once

namespace game {

/// Reserved for date formatting; it has no members yet, and nothing calls it.
class DateFormatHelper {};

}  // namespace game
