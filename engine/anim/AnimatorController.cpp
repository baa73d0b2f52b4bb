/*
 * Builds state machines of animation clips from JSON or from ready-made lists, and answers
 * look-ups on them by name and by index. Parsing runs in a fixed order, states, listed triggers,
 * transitions, because a transition's names are turned into indices as soon as they are read. The
 * first fault is thrown as `BadController` and ends in `FromJson` as a log line and a null result,
 * so no half-read controller gets out. The constructor then sorts the transitions into one list
 * for any state and one list per source state, which the run-time queries hand out.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>
#include <algorithm>

#include "engine/anim/ReadJsonFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::string_view kLayerPrefix = "Base Layer.";
constexpr std::string_view kAnyStateName = "*";

// Carries the first fault the parser meets up to `FromJson`, which puts the caller's context in
// front of `why`; the text therefore names the entry at fault but not the file.
struct BadController {
    std::string why;
};

// A field that is missing, of another type or empty gives the same error. `where` names the entry
// in the message, such as "state 2".
std::string RequireText(const nlohmann::json& entry, const char* name, const std::string& where) {
    const auto found = entry.find(name);
    if (found == entry.end() || !found->is_string() || found->get<std::string>().empty()) {
        throw BadController{where + ": \"" + name + "\" must be non-empty text"};
    }
    return found->get<std::string>();
}

// Collects the lists while one document is read. `Parse` moves them out at the end, so an instance
// serves a single document. The clip source is held by reference and must outlive the parser.
class Parser {
public:
    explicit Parser(const AnimatorController::ClipSource& clips) : _clips(clips) {}

    std::shared_ptr<AnimatorController> Parse(const nlohmann::json& document) {
        if (!document.is_object()) {
            throw BadController{"the document must be an object"};
        }
        // Must come first: transitions and the default state look their names up in `_states`, and
        // a state not read yet would be reported as unknown.
        ReadStates(document);
        if (const auto found = document.find("triggers"); found != document.end()) {
            if (!found->is_array()) {
                throw BadController{"\"triggers\" must be an array of names"};
            }
            for (const auto& name : *found) {
                if (!name.is_string() || name.get<std::string>().empty()) {
                    throw BadController{"\"triggers\" must be an array of names"};
                }
                // Called to register the name; a name listed twice keeps its first index. Listed
                // triggers are numbered before those met only in transitions: with "triggers":
                // ["Spare"] and a transition on "Run_1", Spare is 0 and Run_1 is 1.
                TriggerIndex(name.get<std::string>());
            }
        }
        ReadTransitions(document);
        // The first state is a valid default because `ReadStates` refuses an empty array.
        int defaultState = 0;
        if (document.contains("defaultState")) {
            const std::string name = RequireText(document, "defaultState", "the controller");
            defaultState = StateIndex(name, "\"defaultState\"");
        }
        return std::make_shared<AnimatorController>(std::move(_states), std::move(_transitions),
                                                    std::move(_triggers), defaultState);
    }

private:
    void ReadStates(const nlohmann::json& document) {
        const auto found = document.find("states");
        if (found == document.end() || !found->is_array() || found->empty()) {
            throw BadController{"\"states\" must be a non-empty array"};
        }
        for (std::size_t i = 0; i < found->size(); ++i) {
            const auto& entry = (*found)[i];
            const std::string where = "state " + std::to_string(i);
            if (!entry.is_object()) {
                throw BadController{where + ": must be an object"};
            }
            AnimatorState state;
            state.name = RequireText(entry, "name", where);
            if (state.name == kAnyStateName) {
                throw BadController{where + ": \"*\" is reserved for transitions from any state"};
            }
            // Names must be unique because `StateIndex` stops at the first match: no transition
            // could name the second of two equal states.
            for (const auto& earlier : _states) {
                if (earlier.name == state.name) {
                    throw BadController{"two states are named \"" + state.name + "\""};
                }
            }
            const std::string named = "state \"" + state.name + "\"";
            // The state "Idle" gets the path "Base Layer.Idle", and the hash covers that whole
            // path, not the bare name.
            state.fullPath = std::string(kLayerPrefix) + state.name;
            state.fullPathHash = AnimatorController::StringToHash(state.fullPath);
            if (entry.contains("clip")) {
                const std::string path = RequireText(entry, "clip", named);
                // An empty clip source counts as one that finds nothing. A state that names a clip
                // then fails the whole document, while a state without "clip" keeps a null clip
                // and is accepted.
                state.clip = _clips ? _clips(path) : nullptr;
                if (!state.clip) {
                    throw BadController{named + ": no animation clip at \"" + path + "\""};
                }
                // The clip's own flag goes in first, so that an explicit "loop" below can override
                // it in either direction.
                state.loop = state.clip->Loop();
            }
            if (const auto speed = entry.find("speed"); speed != entry.end()) {
                // Written as a negated `>=` so that NaN is refused too, which a plain `< 0` would
                // let through. Zero is accepted.
                if (!speed->is_number() || !(speed->get<float>() >= 0.0f)) {
                    throw BadController{named + ": \"speed\" must be a number, not negative"};
                }
                state.speed = speed->get<float>();
            }
            if (const auto loop = entry.find("loop"); loop != entry.end()) {
                if (!loop->is_boolean()) {
                    throw BadController{named + ": \"loop\" must be true or false"};
                }
                state.loop = loop->get<bool>();
            }
            _states.push_back(std::move(state));
        }
    }

    void ReadTransitions(const nlohmann::json& document) {
        const auto found = document.find("transitions");
        if (found == document.end()) {
            return;
        }
        if (!found->is_array()) {
            throw BadController{"\"transitions\" must be an array"};
        }
        for (std::size_t i = 0; i < found->size(); ++i) {
            const auto& entry = (*found)[i];
            const std::string where = "transition " + std::to_string(i);
            if (!entry.is_object()) {
                throw BadController{where + ": must be an object"};
            }
            AnimatorTransition transition;
            const std::string from = RequireText(entry, "from", where);
            // "*" is tested before the look-up, since no state can bear that name. It has this
            // meaning only in "from"; in "to" it fails as an unknown state.
            transition.from = from == kAnyStateName ? AnimatorTransition::kAnyState : StateIndex(from, where);
            transition.to = StateIndex(RequireText(entry, "to", where), where);
            // A trigger need not be listed under "triggers": a new name gets the next free index
            // here. Without the field, `trigger` keeps `kAtClipEnd`, which makes sense only for a
            // known source state with a clip of its own to wait for.
            if (entry.contains("trigger")) {
                transition.trigger = TriggerIndex(RequireText(entry, "trigger", where));
            } else if (transition.from == AnimatorTransition::kAnyState) {
                throw BadController{where + ": a transition from any state needs a \"trigger\""};
            }
            _transitions.push_back(transition);
        }
    }

    // Throws instead of returning -1, so a caller can store the result unchecked and -1 stays free
    // to mean `kAnyState`.
    int StateIndex(const std::string& name, const std::string& where) const {
        for (std::size_t i = 0; i < _states.size(); ++i) {
            if (_states[i].name == name) {
                return static_cast<int>(i);
            }
        }
        throw BadController{where + ": no state named \"" + name + "\""};
    }

    // Finds the trigger or appends it. Nothing is removed or reordered, so an index handed out
    // earlier stays right as the list grows.
    int TriggerIndex(const std::string& name) {
        const auto found = std::find(_triggers.begin(), _triggers.end(), name);
        if (found != _triggers.end()) {
            return static_cast<int>(found - _triggers.begin());
        }
        _triggers.push_back(name);
        return static_cast<int>(_triggers.size() - 1);
    }

    const AnimatorController::ClipSource& _clips;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    std::vector<std::string> _triggers;
};

}  // namespace

// The lists may come from code instead of the parser, so the indices are checked here again. The
// default state is clamped: with three states, 7 becomes 2 and -4 becomes 0; with none it is -1.
// Members are initialized in the order they are declared, so `_states` is already filled when
// `_fromState` takes its size; the parameter `states` has been moved from by then.
AnimatorController::AnimatorController(std::vector<AnimatorState> states,
                                       std::vector<AnimatorTransition> transitions,
                                       std::vector<std::string> triggers, int defaultState)
    : _states(std::move(states)),
      _triggers(std::move(triggers)),
      _fromState(_states.size()),
      _defaultState(_states.empty() ? -1
                                    : std::clamp(defaultState, 0, static_cast<int>(_states.size()) - 1)) {
    const int stateCount = static_cast<int>(_states.size());
    const int triggerCount = static_cast<int>(_triggers.size());
    for (const auto& transition : transitions) {
        // `kAnyState` and `kAtClipEnd` are both -1, so the last clause tests the pair: a
        // transition left at its defaults has from -1, to 0 and trigger -1, and is dropped.
        const bool valid = transition.to >= 0 && transition.to < stateCount && transition.from < stateCount &&
                           transition.from >= AnimatorTransition::kAnyState &&
                           transition.trigger < triggerCount &&
                           !(transition.from == AnimatorTransition::kAnyState &&
                             transition.trigger == AnimatorTransition::kAtClipEnd);
        if (!valid) {
            continue;  // the parser reports these; code-built controllers drop them like a bad key
        }
        // Appending in the order given keeps the file order within each list, and that order
        // decides which transition is tried first.
        if (transition.from == AnimatorTransition::kAnyState) {
            _anyState.push_back(transition);
        } else {
            _fromState[static_cast<std::size_t>(transition.from)].push_back(transition);
        }
    }
}

// Parser exceptions stop here. The second handler takes those the JSON library throws itself, such
// as type errors on reading a value, so that bad content ends in a null result for the caller.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& document,
                                                                 std::string_view context,
                                                                 const ClipSource& clips) {
    try {
        return Parser(clips).Parse(document);
    } catch (const BadController& bad) {
        Log::Error("{}: {}", context, bad.why);
    } catch (const nlohmann::json::exception& bad) {
        Log::Error("{}: {}", context, bad.what());
    }
    return nullptr;
}

// The same context goes to both steps, so the log line names the file whether reading, syntax or
// content was at fault. `ReadJsonFile` has already logged its own failures, hence the silent
// return.
std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::filesystem::path& file,
                                                                 const ClipSource& clips) {
    const std::string context = "AnimatorController '" + file.string() + "'";
    const auto document = ReadJsonFile(file, context);
    if (!document) {
        return nullptr;
    }
    return FromJson(*document, context, clips);
}

// The unsigned arithmetic wraps at 32 bits, as the hash requires. Without the cast to an unsigned
// byte, characters above 0x7F would be sign-extended where `char` is signed and would change the
// upper bits. Empty text gives the start value.
std::uint32_t AnimatorController::StringToHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

// Matches the bare name, not the full path: for the state "Idle", "Idle" gives its index and "Base
// Layer.Idle" gives -1.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The -1 for an unknown name equals `kAtClipEnd`, so check for it before comparing the result with
// a transition's `trigger`.
int AnimatorController::FindTrigger(std::string_view name) const {
    const auto found = std::find(_triggers.begin(), _triggers.end(), name);
    return found == _triggers.end() ? -1 : static_cast<int>(found - _triggers.begin());
}

// An index out of range, such as the default state -1 of an empty controller, gets a shared empty
// list, so callers can loop over the result without a check.
const std::vector<AnimatorTransition>& AnimatorController::TransitionsFrom(int state) const {
    static const std::vector<AnimatorTransition> none;
    if (state < 0 || state >= static_cast<int>(_fromState.size())) {
        return none;
    }
    return _fromState[static_cast<std::size_t>(state)];
}

}  // namespace engine
