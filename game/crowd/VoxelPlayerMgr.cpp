/*
 * Runs a crowd as one ball count shown through one current figure. OnIniti builds, per kind, a
 * table of the figures' slot counts; gains and losses change _totalCount, ReCalculateCount looks
 * it up in that table, and ChangeFigure hands the balls to the figure it names. OnIniti belongs
 * after ReadFields and Awake, because it uses the loaded kinds and the mover found there.
 * Knocked-off balls lead to a delayed recount in OnUpdate, while Update works off the attack's
 * burst in batches. _moving is a scratch list shared by the handovers, the burst and ReturnBalls,
 * so its contents matter only within one call.
 */
#include "game/crowd/VoxelPlayerMgr.h"
#include "game/flow/Logger.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "game/crowd/BallScene.h"
#include "game/crowd/BodyPartFly.h"
#include "game/crowd/CrowdRandom.h"
#include "game/crowd/VoxelAnimator.h"
#include "game/crowd/VoxelMove.h"
#include "game/crowd/VoxelPlayer.h"
#include "game/data/VendingMachineMgr.h"
#include "game/data/store/StoreDataMgr.h"
#include "game/flow/DebugCtrl.h"
#include "game/flow/GameConfig.h"
#include "game/flow/GameMgr.h"
#include "game/tool/audio/VibrationManager.h"
#include "game/tool/pool/ObjPools.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace game {
namespace {

std::size_t KindSlot(VoxelType type) {
    return static_cast<std::size_t>(type);
}

// Guards the indexing of _sections and _hasKind. The cast to an unsigned size turns a negative
// value into a huge one, so this one comparison rejects values on both sides of the range.
bool ValidKind(VoxelType type) {
    return KindSlot(type) < 4;
}

}  // namespace

void VoxelPlayerMgr::ReadFields(engine::FieldReader& reader) {
    reader.Read("_numText", _numText);
    reader.Read("_numParent", _numParent);
    reader.Read("_effects", _effects);
    reader.Read("_startCount", _startCount);
    reader.Read("_sphereMaterial", _sphereMaterial);
    reader.Read("_curVoxelType", _curVoxelType);
    // A null result keeps the kinds already held, and so does a value that is not an array; the
    // old list is cleared only once an array is there to replace it.
    const nlohmann::json* kinds = reader.Raw("_allKindsVoxelPlayer");
    if (kinds == nullptr) {
        return;
    }
    if (!kinds->is_array()) {
        game::Logger::LogError("VoxelPlayerMgr: field '_allKindsVoxelPlayer': expected an array of kinds");
        return;
    }
    _allKindsVoxelPlayer.clear();
    for (std::size_t i = 0; i < kinds->size(); ++i) {
        const nlohmann::json& entry = (*kinds)[i];
        // A malformed entry is logged and skipped, so the remaining kinds still load; the index in
        // the message is the entry's place in the data, not in _allKindsVoxelPlayer.
        if (!entry.is_object()) {
            game::Logger::LogError("VoxelPlayerMgr: _allKindsVoxelPlayer[{}]: expected an object", i);
            continue;
        }
        auto kindReader =
            reader.Nested(entry, "VoxelPlayerMgr: _allKindsVoxelPlayer[" + std::to_string(i) + "]");
        VoxelPlayerKind kind;
        kindReader.Read("VoxelType", kind.VoxelType);
        kindReader.Read("VoxelPlayers", kind.VoxelPlayers);
        _allKindsVoxelPlayer.push_back(std::move(kind));
    }
}

void VoxelPlayerMgr::Awake() {
    _isControlHorizontal = true;
    // The label's starting place is kept because PlaceLabel computes from it afresh, so repeated
    // placing does not add up offsets.
    if (auto* parent = _numParent.Get()) {
        _numOriginPos = parent->LocalPosition();
    }
    _triggerZ = -1.0f;
    _voxelMove = GetGameObject().GetComponent<VoxelMove>();
}

// Returns a pointer into _allKindsVoxelPlayer, so it must not be kept across ReadFields, which
// clears that list. The first entry of a matching kind wins.
const std::vector<engine::Ref<VoxelPlayer>>* VoxelPlayerMgr::Kind(VoxelType type) const {
    for (const auto& kind : _allKindsVoxelPlayer) {
        if (kind.VoxelType == type) {
            return &kind.VoxelPlayers;
        }
    }
    return nullptr;
}

// Null for a kind outside the range or one OnIniti built no table for, so callers have to test the
// result.
const std::vector<int>* VoxelPlayerMgr::Sections(VoxelType type) const {
    return ValidKind(type) && _hasKind[KindSlot(type)] ? &_sections[KindSlot(type)] : nullptr;
}

// Null when _index is out of range or the reference is empty. The result follows both _index and
// _curVoxelPlayers, so callers that change either must fetch the old figure first.
VoxelPlayer* VoxelPlayerMgr::CurrentFigure() const {
    if (_index < 0 || static_cast<std::size_t>(_index) >= _curVoxelPlayers.size()) {
        return nullptr;
    }
    return _curVoxelPlayers[static_cast<std::size_t>(_index)].Get();
}

void VoxelPlayerMgr::Vibrate() {
    VibrationManager::Vibrate(VibrateMs);
}

void VoxelPlayerMgr::OnIniti(std::function<void()> attackAction) {
    if (_voxelMove != nullptr) {
        _voxelMove->OnIniti();
    }
    _sections = {};
    _hasKind = {};
    // The given action runs before Blast, so it still finds the balls on the figure. The callback
    // captures this crowd by pointer, so the crowd must outlive the figures' use of it.
    _attackCallback = [this, attackAction = std::move(attackAction)] {
        if (attackAction) {
            attackAction();
        }
        Blast();
    };
    for (const auto& kind : _allKindsVoxelPlayer) {
        if (!ValidKind(kind.VoxelType)) {
            game::Logger::LogError("VoxelPlayerMgr: unknown kind {} left out",
                                   static_cast<int>(kind.VoxelType));
            continue;
        }
        // The leading 0 makes entries j-1 and j the bounds of figure j-1. Figures of 50, 70 and
        // 120 slots give {0, 50, 70, 120}.
        std::vector<int> table{0};
        for (const auto& figureRef : kind.VoxelPlayers) {
            VoxelPlayer* figure = figureRef.Get();
            if (figure == nullptr) {
                continue;
            }
            // The crowd has to be set before Initi, which builds the slots, so that the balls wear
            // this crowd's material.
            figure->SetCrowd(this);
            figure->Initi([this] { SubOne(); });
            figure->InitiAttackAction(_attackCallback);
            table.push_back(figure->TotalCount());
            DebugCtrl::LogError("类型:" + figure->GetGameObject().Name() +
                                ",数量:" + std::to_string(figure->TotalCount()));
            // Figures start hidden; the Add call further down shows the one that is chosen.
            figure->GetGameObject().SetActive(false);
        }
        _sections[KindSlot(kind.VoxelType)] = std::move(table);
        _hasKind[KindSlot(kind.VoxelType)] = true;
    }
    _totalCount = _startCount;
    _voxelBattle = VoxelBattle();
    _curVoxelPlayers.clear();
    if (const auto* figures = Kind(_curVoxelType)) {
        _curVoxelPlayers = *figures;
    } else {
        game::Logger::LogError("VoxelPlayerMgr: the crowd has no figures of its start kind {}",
                               static_cast<int>(_curVoxelType));
    }
    // The index is worked out after the total, the tables and the current figures are set, because
    // it depends on them, and before CurrentFigure, which reads it.
    _index = ReCalculateCount();
    _isCount = true;
    _invincible = false;
    if (auto* figure = CurrentFigure()) {
        figure->Add(_startCount);
    }
    ShowCount();
    ResetSpeed(_index);
    RefreshMat();
}

// Turns the total into a figure index using the slot counts as thresholds; this relies on figures
// being listed by rising size. With {0, 50, 70, 120}, a total of 49 gives 0, 50 already gives 1,
// 70 gives 2, and 120 or more stays at 2, the last figure.
int VoxelPlayerMgr::ReCalculateCount() const {
    const std::vector<int>* table = Sections(_curVoxelType);
    const int total = _totalCount;
    if (total <= 0 || table == nullptr || table->size() < 2) {
        return 0;
    }
    const auto& sections = *table;
    const int n = static_cast<int>(sections.size());
    if (total < sections[1]) {
        return 0;
    }
    if (total >= sections[static_cast<std::size_t>(n - 1)]) {
        return n - 2;
    }
    // Here the total is at least sections[1] and below the last entry, so some neighbouring pair
    // encloses it. For 60 in {0, 50, 70, 120}, j = 2 matches (50 <= 60 < 70) and gives figure 1.
    for (int j = n - 1; j >= 1; --j) {
        if (sections[static_cast<std::size_t>(j - 1)] <= total &&
            total < sections[static_cast<std::size_t>(j)]) {
            return j - 1;
        }
    }
    return 0;
}

void VoxelPlayerMgr::ChangeFigure(int to) {
    VoxelPlayer* from = CurrentFigure();
    VoxelPlayer* next = (to >= 0 && static_cast<std::size_t>(to) < _curVoxelPlayers.size())
                            ? _curVoxelPlayers[static_cast<std::size_t>(to)].Get()
                            : nullptr;
    // The list is copied out before the handover because Clear makes the old figure forget its
    // balls.
    if (from != nullptr) {
        from->AllObjectsInto(_moving);
    } else {
        _moving.clear();
    }
    if (next != nullptr) {
        next->GetGameObject().SetActive(true);
        next->Assembly(static_cast<int>(_moving.size()), _moving);
    }
    // Clear comes after Assembly, once the balls have a new figure. It is skipped when both are
    // the same figure, which would otherwise drop the balls it has just taken and hide itself.
    if (from != nullptr && from != next) {
        from->Clear();
    }
    _index = to;
    ResetSpeed(_index);
}

void VoxelPlayerMgr::ShowCount() {
    if (auto* text = _numText.Get()) {
        text->SetText(std::to_string(_totalCount));
    }
}

void VoxelPlayerMgr::PlaceLabel() {
    if (auto* parent = _numParent.Get()) {
        // The height is the larger of the starting height (raised by 0.5 for index 4) and the
        // figure's top plus LabelClearance. With a start of 2 and a top of 5 the label stands at 5
        // + LabelClearance; with a top far below 2 it returns to 2.
        glm::vec3 place = _numOriginPos + glm::vec3(0.0f, _index == 4 ? 0.5f : 0.0f, 0.0f);
        // Never inside a figure taller than the label's height: a big beast would hide its count.
        if (const VoxelPlayer* figure = CurrentFigure()) {
            place.y = std::max(place.y, figure->Top() + LabelClearance);
        }
        parent->SetLocalPosition(place);
    }
}

void VoxelPlayerMgr::Add(int count) {
    if (count <= 0) {
        return;
    }
    Vibrate();
    const int old = _totalCount;
    const std::vector<int>* table = Sections(_curVoxelType);
    // The last figure's slot count caps the total. At 110 balls with a cap of 120, adding 30 gives
    // 120, and the unchanged figure is asked for only 10 more.
    const int ceiling = table != nullptr ? table->back() : 0;
    _totalCount = std::clamp(old + count, 0, std::max(ceiling, 0));
    const int k = ReCalculateCount();
    if (k == _index) {
        if (auto* figure = CurrentFigure()) {
            figure->Add(_totalCount - old);
        }
    } else {
        // On a change of figure the existing balls move first and the new ones are spawned into
        // the slots left over. With {0, 50, 70, 120}, going from 45 by 15 makes 60: figure 1 takes
        // over 45 balls, then spawns 15.
        VoxelPlayer* from = CurrentFigure();
        ChangeFigure(k);
        if (auto* figure = CurrentFigure(); figure != nullptr && figure != from) {
            figure->Add(count);
        }
    }
    ShowCount();
    PlaceLabel();
}

void VoxelPlayerMgr::Sub(int count) {
    Vibrate();
    if (count <= 0) {
        return;
    }
    // The count is handed over before the subtraction, so what is stored is the crowd's size
    // before this loss.
    if (GameMgr::HasInstance()) {
        GameMgr::Instance()->SetLastCount(_totalCount);
    }
    _totalCount -= count;
    ShowCount();
    if (_totalCount <= 0 && GameMgr::HasInstance()) {
        GameMgr::Instance()->ChangeState(GameState::LevelFail);
    }
    // The balls are let go before the figure changes, so the smaller figure receives only those
    // that remain. From 60, losing 20 leaves 40: figure 1 drops 20, then figure 0 takes over 40.
    if (auto* figure = CurrentFigure()) {
        figure->Sub(count);
    }
    const int k = ReCalculateCount();
    if (k != _index) {
        ChangeFigure(k);
    }
}

// Called by a figure after it has lost a ball to a hazard, so only the count is corrected here.
// The test for exactly zero fires as the count reaches it, not on further losses below it.
void VoxelPlayerMgr::SubOne() {
    --_totalCount;
    if (_totalCount == 0) {
        if (GameMgr::HasInstance()) {
            GameMgr::Instance()->ChangeState(GameState::LevelFail);
        }
        Vibrate();
    }
    // Each loss restarts the delay, so a run of hits ends in one change of figure once the hits
    // stop, not one change per ball.
    _countTime = RecountDelay;
    _isCount = false;
    ShowCount();
}

void VoxelPlayerMgr::OnUpdate() {
    const float dt = GetWorld().GetTime().DeltaTime();
    if (_invincible) {
        _invincibleTime -= dt;
        if (_invincibleTime <= 0.0f) {
            _invincible = false;
        }
    }
    if (_voxelMove != nullptr) {
        _voxelMove->OnUpdate(_isControlHorizontal);
        if (!_isControlHorizontal) {
            if (auto* side = _voxelMove->HorizontalMoveTr()) {
                glm::vec3 local = side->LocalPosition();
                // Eases the sideways offset towards 0 by a share of 3 × dt: a 0.02 s frame removes
                // 6% of it. The cap of 1 keeps a frame longer than a third of a second from
                // overshooting.
                local.x += (0.0f - local.x) * std::min(dt * 3.0f, 1.0f);
                side->SetLocalPosition(local);
            }
        }
    }
    if (!_isCount) {
        _countTime -= dt;
        if (_countTime <= 0.0f) {
            ResetBalls();
            _isCount = true;
            Vibrate();
        }
    }
}

void VoxelPlayerMgr::ResetBalls() {
    const int k = ReCalculateCount();
    if (k != _index) {
        ChangeFigure(k);
    }
}

void VoxelPlayerMgr::Reiniti(int count) {
    // Zero and negative counts become 1, so the crowd comes back with at least one ball.
    if (count < 2) {
        count = 1;
    }
    _totalCount = count;
    _invincibleTime = InvincibleSeconds;
    _invincible = true;
    ShowCount();
    if (auto* figure = CurrentFigure()) {
        figure->Add(count);
    }
}

void VoxelPlayerMgr::ChangeVoxelType(VoxelType voxelType) {
    if (voxelType == _curVoxelType) {
        return;
    }
    const auto* figures = Kind(voxelType);
    if (figures == nullptr || !ValidKind(voxelType)) {
        game::Logger::LogError("VoxelPlayerMgr: the crowd has no figures of kind {}",
                               static_cast<int>(voxelType));
        return;
    }
    // The old figure and its balls are fetched before the kind changes, because CurrentFigure
    // answers for the new kind afterwards.
    VoxelPlayer* from = CurrentFigure();
    if (from != nullptr) {
        from->AllObjectsInto(_moving);
    } else {
        _moving.clear();
    }
    _curVoxelType = voxelType;
    _curVoxelPlayers = *figures;
    // The same total is looked up in the new kind's table, so the index can differ from the old
    // one although no ball was won or lost.
    _index = ReCalculateCount();
    VoxelPlayer* next = CurrentFigure();
    if (next != nullptr) {
        next->GetGameObject().SetActive(true);
        next->Assembly(static_cast<int>(_moving.size()), _moving);
    }
    if (from != nullptr) {
        from->Clear();
    }
    // Balls the new figure had no room for would hang where they were: they go back to the pool.
    const std::size_t taken = next != nullptr ? static_cast<std::size_t>(next->HeldCount()) : 0;
    if (_moving.size() > taken) {
        auto* pools = ObjPools::Instance();
        for (std::size_t i = taken; i < _moving.size(); ++i) {
            // Assembly fills slots from the front of the list, so the leftovers are at its end:
            // with 200 balls and 150 slots, entries 150 to 199 are looked at. A ball that still
            // has a holder is left alone.
            auto* fly = _moving[i]->GetComponent<BodyPartFly>();
            if (fly == nullptr || fly->Holder() == nullptr) {
                pools->DeSpawn(_moving[i], 0.0f);
            }
        }
    }
    ResetSpeed(_index);
}

void VoxelPlayerMgr::ResetSpeed(int index) {
    for (const auto& effect : _effects) {
        if (auto* object = effect.Get()) {
            object->SetActive(false);
        }
    }
    // Effect i belongs to figure i + 1; figure 0 has none, and a short effect list simply leaves
    // the larger figures without one.
    if (index >= 1 && index <= 4 && static_cast<std::size_t>(index - 1) < _effects.size()) {
        if (auto* object = _effects[static_cast<std::size_t>(index - 1)].Get()) {
            object->SetActive(true);
        }
    }
}

// Figures 1 to 4 map to 4 to 7; other indices give 1.
int VoxelPlayerMgr::GetAttackIndex() const {
    return (_index >= 1 && _index <= 4) ? _index + 3 : 1;
}

void VoxelPlayerMgr::OnBattleEnter() {
    _voxelBattle.OnIniti(GetAttackIndex());
    if (auto* figure = CurrentFigure()) {
        figure->StartAttack();
    }
}

void VoxelPlayerMgr::OnBattleUpdate() {
    _voxelBattle.OnUpdate();
}

void VoxelPlayerMgr::OnBattleEnd() {
    if (auto* figure = CurrentFigure()) {
        figure->ResetAniSpeed();
    }
}

void VoxelPlayerMgr::Blast() {
    VoxelPlayer* figure = CurrentFigure();
    if (figure == nullptr) {
        return;
    }
    figure->AllObjectsInto(_moving);
    // A new burst replaces what is left of an earlier one. The first batch goes out at once
    // through FlyStep, and Update continues with the rest.
    _blastList.clear();
    _blastNext = 0;
    for (auto* ball : _moving) {
        if (auto* fly = ball->GetComponent<BodyPartFly>()) {
            _blastList.emplace_back(fly);
        }
    }
    FlyStep();
}

void VoxelPlayerMgr::FlyStep() {
    if (_blastNext >= _blastList.size()) {
        return;
    }
    auto& random = GetWorld().GetRandom();
    auto* pools = ObjPools::Instance();
    const std::size_t end = std::min(_blastList.size(), _blastNext + static_cast<std::size_t>(BlastPerFrame));
    for (std::size_t i = _blastNext; i < end; ++i) {
        // The list holds references across frames, so an entry may have become empty by its turn
        // and is passed over.
        BodyPartFly* fly = _blastList[i].Get();
        if (fly == nullptr) {
            continue;
        }
        DetachToPoolScene(fly->GetGameObject());
        // The test is on the place in the whole list, so only the first batch is flung. With three
        // times BlastPerFrame balls, the first third flies and the other two go straight back to
        // the pool in later steps.
        if (i < static_cast<std::size_t>(BlastPerFrame)) {
            fly->Fly(InsideUnitSphereOf(random) * BlastSpeed);
        } else {
            pools->DeSpawn(&fly->GetGameObject(), 0.0f);
        }
    }
    _blastNext = end;
    if (_blastNext >= _blastList.size()) {
        _blastList.clear();
        _blastNext = 0;
    }
}

void VoxelPlayerMgr::Update() {
    // The burst goes on in the frames after the attack whatever the game's state.
    if (!_blastList.empty()) {
        FlyStep();
    }
}

void VoxelPlayerMgr::RefreshMat() {
    const int skin = StoreDataMgr::GetSelectedSkin();
    // With no skin chosen, or one whose item or material cannot be found, the crowd keeps the
    // material it has.
    if (skin == -1) {
        return;
    }
    const auto item = VendingMachineMgr::GetDataItemById(std::to_string(skin));
    if (!item || !GameMgr::HasInstance()) {
        return;
    }
    auto material = GameMgr::Instance()->GetByName(item->Mat);
    if (!material) {
        return;
    }
    // The material is stored before the figures refresh, since their balls wear the crowd's
    // material. Only figures of the current kind are refreshed.
    _sphereMaterial = std::move(material);
    for (const auto& figure : _curVoxelPlayers) {
        if (auto* live = figure.Get()) {
            live->RefreshAllMat();
        }
    }
}

void VoxelPlayerMgr::ChangeColor(const engine::Color& mainColor, const engine::Color& shadowColor) {
    if (!_sphereMaterial) {
        return;
    }
    _sphereMaterial->SetColor("_Color", mainColor);
    _sphereMaterial->SetColor("_SColor", shadowColor);
}

void VoxelPlayerMgr::ReturnBalls() {
    auto* pools = ObjPools::Instance();
    // Balls still waiting in the burst go back first, and the list is emptied so that Update does
    // not carry on with balls already returned.
    for (const auto& ref : _blastList) {
        if (auto* fly = ref.Get()) {
            pools->DeSpawn(&fly->GetGameObject(), 0.0f);
        }
    }
    _blastList.clear();
    _blastNext = 0;
    for (const auto& kind : _allKindsVoxelPlayer) {
        for (const auto& figureRef : kind.VoxelPlayers) {
            VoxelPlayer* figure = figureRef.Get();
            if (figure == nullptr) {
                continue;
            }
            // The balls are listed before Clear, which makes the figure forget them; figures of
            // the other kinds are emptied too, not just the current one.
            figure->AllObjectsInto(_moving);
            figure->Clear();
            for (auto* ball : _moving) {
                pools->DeSpawn(ball, 0.0f);
            }
        }
    }
    _moving.clear();
}

}  // namespace game
