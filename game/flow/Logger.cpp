/*
 * Forwards each level to the engine's log as finished text, since the header's templates have
 * already run fmt; an exception is reduced to its what() text.
 */
#include "game/flow/Logger.h"

#include "engine/core/Log.h"

namespace game {

void Logger::Log(std::string_view logInfo) {
    engine::Log::Info(logInfo);
}

void Logger::LogWarning(std::string_view logInfo) {
    engine::Log::Warning(logInfo);
}

void Logger::LogError(std::string_view logInfo) {
    engine::Log::Error(logInfo);
}

void Logger::LogException(const std::exception& exp) {
    engine::Log::Exception(exp.what());
}

void Logger::LogException(std::string_view logInfo) {
    engine::Log::Exception(logInfo);
}

}  // namespace game
