// The cached world placement of transforms: after any change to a transform, to one above it or to the
// hierarchy itself, every world value read equals the one worked out afresh from the local values, to the
// bit; reparenting keeps or drops the world placement as asked; the position listener hears every position
// set.
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The world map walked up the chain on every call, as the cache must reproduce it.
Affine2D FreshLocalToWorld(const Transform& t) {
    // The parent's map stands on the left, so a point goes through the transform's own map first
    // and then up the chain. The grouping matters too, since results are compared exactly and
    // another order of multiplication could round differently.
    return t.Parent() ? FreshLocalToWorld(*t.Parent()) * t.LocalToParent() : t.LocalToParent();
}
// Depth is a plain sum up the chain, untouched by rotation, scale or projection: the muzzle starts
// at 0 + 0.5 + 0.25 + 0 = 0.75.
float FreshWorldZ(const Transform& t) {
    return t.Parent() ? FreshWorldZ(*t.Parent()) + t.LocalPosition().z : t.LocalPosition().z;
}
// Angles add up without wrapping, and neither scale nor projection takes part.
float FreshRotationZ(const Transform& t) {
    return t.Parent() ? FreshRotationZ(*t.Parent()) + t.LocalRotationZ() : t.LocalRotationZ();
}
// Scales multiply axis by axis, with no regard to rotation between the levels.
Vector3 FreshLossyScale(const Transform& t) {
    return t.Parent() ? Vector3::Scale(FreshLossyScale(*t.Parent()), t.LocalScale()) : t.LocalScale();
}

// Exact comparison on purpose: a cached map has to come from the same arithmetic as the fresh one,
// so a tolerance would hide a value that is slightly stale.
void ExpectSameMap(const Affine2D& cached, const Affine2D& fresh, const std::string& what) {
    EXPECT_EQ(cached.a, fresh.a) << what;
    EXPECT_EQ(cached.b, fresh.b) << what;
    EXPECT_EQ(cached.c, fresh.c) << what;
    EXPECT_EQ(cached.d, fresh.d) << what;
    EXPECT_EQ(cached.tx, fresh.tx) << what;
    EXPECT_EQ(cached.ty, fresh.ty) << what;
}

// Reading the world values here may itself fill caches of this transform and of those above it,
// which matters to a test that wants some of them left stale.
void ExpectFresh(const Transform& t) {
    const std::string name = t.GetGameObject().Name();
    ExpectSameMap(t.LocalToWorld(), FreshLocalToWorld(t), name + " local to world");
    ExpectSameMap(t.WorldToLocal(), FreshLocalToWorld(t).Inverse(), name + " world to local");
    // The expected position is the local one sent through the parent's map, the parent's space
    // being where local positions are given. A root has no parent, so its local position is its
    // world position.
    const Vector2 xy =
        t.Parent() ? FreshLocalToWorld(*t.Parent()).Apply(t.LocalPosition().XY()) : t.LocalPosition().XY();
    EXPECT_EQ(t.Position().x, xy.x) << name;
    EXPECT_EQ(t.Position().y, xy.y) << name;
    EXPECT_EQ(t.Position().z, FreshWorldZ(t)) << name;
    EXPECT_EQ(t.RotationZ(), FreshRotationZ(t)) << name;
    EXPECT_EQ(t.LossyScale().x, FreshLossyScale(t).x) << name;
    EXPECT_EQ(t.LossyScale().y, FreshLossyScale(t).y) << name;
    EXPECT_EQ(t.LossyScale().z, FreshLossyScale(t).z) << name;
}

// For values that went through an inverse map and back, where rounding rules out exact equality.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A field root with a projection, a turret under it, a barrel under the turret and a muzzle under the
// barrel; and a second root to move things to.
class TransformCache : public testing::Test {
public:
    // The body runs after the member initialisers below have built the tree, so all the references
    // are bound by now. Mixed rotations, an uneven scale and a projection keep the maps from
    // commuting, so a wrong order of multiplication shows.
    TransformCache() {
        field.SetLocalProjection({1.0f, 0.5f, -1.0f, 0.5f, 0.0f, 0.0f});
        field.SetLocalPosition({100.0f, 50.0f, 0.0f});
        turret.SetLocalPosition({3.0f, 2.0f, 0.5f});
        turret.SetLocalRotationZ(30.0f);
        barrel.SetLocalPosition({1.0f, 0.0f, 0.25f});
        barrel.SetLocalScale({2.0f, 0.5f, 1.0f});
        muzzle.SetLocalPosition({0.5f, 0.25f, 0.0f});
        other.SetLocalPosition({-7.0f, 4.0f, 1.0f});
        other.SetLocalRotationZ(-45.0f);
        other.SetLocalScale({3.0f, 3.0f, 2.0f});
    }
    // Parents stand before their children as built. An object that a change creates is not in this
    // list, so that change has to check it itself.
    std::vector<Transform*> All() { return {&field, &turret, &barrel, &muzzle, &other}; }
    // Every world value read, so every cache is filled before the change under test.
    void ReadAll() {
        for (Transform* t : All()) {
            (void)t->Position();
            (void)t->WorldToLocal();
            (void)t->RotationZ();
            (void)t->LossyScale();
        }
    }

    // The engine must come first and each parent before its child: the initialisers run in this
    // order and pass the address of the transform made just before.
    Engine engine;
    Scene& scene = engine.ProjectScene();
    Transform& field = scene.CreateGameObject("field").GetTransform();
    Transform& turret = scene.CreateGameObject("turret", &field).GetTransform();
    Transform& barrel = scene.CreateGameObject("barrel", &turret).GetTransform();
    Transform& muzzle = scene.CreateGameObject("muzzle", &barrel).GetTransform();
    Transform& other = scene.CreateGameObject("other").GetTransform();
};

// One way to disturb the tree. The name becomes the test's suffix, so it must be unique and hold
// only letters, digits and underscores.
struct Change {
    const char* name;
    std::function<void(TransformCache&)> apply;
};

// Lets the test framework print a change by its name in failures.
std::ostream& operator<<(std::ostream& out, const Change& change) {
    return out << change.name;
}

// The fixture already derives from the test base, so only the parameter interface is added; a
// second test base would make the class ambiguous.
class TransformCacheAfter : public TransformCache, public testing::WithParamInterface<Change> {};

TEST_P(TransformCacheAfter, EveryWorldValueIsTheFreshOne) {
    // Without this read, a missed invalidation would stay hidden: the checks would be the first
    // reads and would work the values out after the change.
    ReadAll();
    GetParam().apply(*this);
    for (Transform* t : All()) {
        ExpectFresh(*t);
    }
    // A second change after the first was read: a part of the tree cleaned by the reads goes stale again.
    ReadAll();
    turret.SetLocalPosition(turret.LocalPosition() + Vector3(0.5f, -0.25f, 0.0f));
    for (Transform* t : All()) {
        ExpectFresh(*t);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformCacheAfter,
    testing::Values(
        Change{"RootMoved",
               [](TransformCache& c) {
                   // The new depth of 2 must reach the whole chain: the turret goes to 2.5, the
                   // barrel and muzzle to 2.75.
                   c.field.SetLocalPosition({90.0f, 40.0f, 2.0f});
               }},
        Change{"RootProjected",
               [](TransformCache& c) {
                   // Rotation and scale do not depend on the projection, so below the root only
                   // maps and positions change.
                   c.field.SetLocalProjection({2.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f});
               }},
        Change{"MiddleTurned", [](TransformCache& c) { c.turret.SetLocalRotationZ(95.0f); }},
        Change{"MiddleScaled",
               [](TransformCache& c) {
                   // The barrel's own position stays put, since it depends on the parent's map
                   // alone; its map, its scale and everything of the muzzle change.
                   c.barrel.SetLocalScale({0.5f, 4.0f, 2.0f});
               }},
        Change{"LeafPlacedInTheWorld",
               [](TransformCache& c) {
                   // Setting a world position means finding the local one through the parent's
                   // map, so this relies on the maps above the leaf being up to date.
                   c.muzzle.SetPosition({1.0f, 2.0f, 3.0f});
               }},
        Change{"MiddleTurnedInTheWorld", [](TransformCache& c) { c.barrel.SetRotationZ(10.0f); }},
        Change{"ReparentedKeepingTheWorld", [](TransformCache& c) { c.barrel.SetParent(&c.other, true); }},
        Change{"ReparentedKeepingTheLocal", [](TransformCache& c) { c.barrel.SetParent(&c.other, false); }},
        Change{"MadeARoot", [](TransformCache& c) { c.turret.SetParent(nullptr, false); }},
        Change{"RootPutUnderALeaf", [](TransformCache& c) { c.other.SetParent(&c.muzzle, false); }},
        Change{"MovedAgainWithOnlyItselfReadBetween",
               [](TransformCache& c) {
                   c.turret.SetLocalPosition({4.0f, 1.0f, 0.0f});
                   (void)c.turret.Position();
                   // Only the turret was read since the last move, so it is up to date while the
                   // barrel and muzzle below may still be stale. An invalidation that stops early
                   // at stale nodes must still leave all of them stale here.
                   c.turret.SetLocalPosition({5.0f, 1.0f, 0.0f});
                   ExpectFresh(c.barrel);
                   // The barrel has just been read again and the muzzle has not, so this turn
                   // meets a branch that is partly up to date.
                   c.turret.SetLocalRotationZ(-60.0f);
               }},
        Change{"NewChildUnderACleanParent",
               [](TransformCache& c) {
                   // The muzzle's values are already cached when it gains a child, and the child
                   // must not take that as a sign that its own are.
                   Transform& tip = c.scene.CreateGameObject("tip", &c.muzzle).GetTransform();
                   tip.SetLocalPosition({1.0f, 1.0f, 1.0f});
                   ExpectFresh(tip);
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformCache, ReparentingKeepsTheWorldPlacementOrTheLocalOneAsAsked) {
    ReadAll();
    const Vector3 barrelWorld = barrel.Position();
    const float barrelRotation = barrel.RotationZ();
    // The world placement stays, so the local values are worked out anew: the barrel's world angle
    // is 30, and under a parent at -45 its local angle must become 75. The round trip rounds,
    // hence the tolerances.
    barrel.SetParent(&other, true);
    ExpectNear(barrel.Position(), barrelWorld, "barrel kept");
    EXPECT_NEAR(barrel.RotationZ(), barrelRotation, 1e-3f);

    // Taken after the first move, so these are the values rewritten for the other root. Keeping
    // them under the turret puts the barrel in a new world place.
    const Vector3 local = barrel.LocalPosition();
    barrel.SetParent(&turret, false);
    EXPECT_EQ(barrel.LocalPosition().x, local.x);
    ExpectNear(barrel.Position(), turret.TransformPoint(local), "barrel placed by its local values");
    // The muzzle was never touched itself; its values must still follow its parent through both
    // moves.
    ExpectFresh(muzzle);
}

// Keeps one pointer per call, so repeated sets of one transform count separately.
class ListenerLog : public Transform::PositionListener {
public:
    void OnLocalPositionSet(Transform& transform) override { heard.push_back(&transform); }
    std::vector<Transform*> heard;
};

TEST_F(TransformCache, TheListenerHearsEveryPositionSetAndNothingElse) {
    ListenerLog log;
    barrel.SetPositionListener(&log);
    barrel.SetLocalPosition({2.0f, 0.0f, 0.0f});
    barrel.SetPosition({5.0f, 5.0f, 0.0f});
    // Reparenting with the world placement kept rewrites the local position, which makes it the
    // third set after the local and the world one.
    barrel.SetParent(&other, true);
    EXPECT_EQ(log.heard.size(), 3u);
    barrel.SetParent(&turret, false);
    barrel.SetLocalRotationZ(12.0f);
    barrel.SetLocalScale({1.0f, 1.0f, 1.0f});
    // Moving the parent shifts the barrel in the world but leaves its local position alone, so the
    // listener stays silent.
    turret.SetLocalPosition({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(log.heard.size(), 3u) << "its local position did not change";
    // The log is a local of this test and dies before the fixture's transforms, so it is detached
    // first.
    barrel.SetPositionListener(nullptr);
    barrel.SetLocalPosition({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(log.heard.size(), 3u);
}

} // namespace
