/*
 * Builds small scenes of square mesh colliders and checks what rays and swept spheres report about
 * them. AddSquare makes the colliders, Physics casts against them, and Names turns the hits into
 * object names so that a comparison covers both membership and order. The cases go from a table of
 * casts, through exact hit values, to changes in transform, activation, enabled state and mesh.
 * The last test compares the indexed cast with a plain loop over a large grid. Creation order
 * matters, because colliders met at the same distance are expected in the order they were made.
 */
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SweptSphere.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineHarness.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A unit square in the local xy plane, corner at the origin.
MeshCollider* AddSquare(const std::string& name, Vector3 position, int layer = 0,
                        Vector3 scale = Vector3::One()) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetLocalPosition(position);
    object->GetTransform()->SetLocalScale(scale);
    object->SetLayer(layer);
    auto* collider = object->AddComponent<MeshCollider>();
    // Two triangles share the diagonal from (0,0) to (1,1), so a ray through (0.5, 0.5) meets
    // both. The tests still expect one hit per collider.
    EXPECT_TRUE(collider->SetMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 1, 2, 0, 2, 3}));
    return collider;
}

// Keeps the order of the hits, so comparing the result with a list also checks the sorting.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const auto& hit : hits) {
        names.push_back(hit.collider->GetGameObject()->name());
    }
    return names;
}

class PhysicsTest : public ::testing::Test {
protected:
    // Googletest makes a new fixture object for each test, so the harness is set up anew. The
    // exact hit counts below rely on starting without colliders from an earlier test.
    engine::testing::EngineHarness harness;
};

} // namespace

TEST_F(PhysicsTest, CastTable) {
    AddSquare("near", {0, 0, 0}, 1);
    // One unit behind "near" and on its own layer, so that both the distance limit and the layer
    // mask can tell the two apart.
    AddSquare("far", {0, 0, 1}, 2);
    // Spans x from 1.2 to 2.2, which leaves a gap 0.2 wide beside "near".
    AddSquare("beside", {1.2f, 0, 0}, 1);
    AddSquare("twin", {0, 0, 0}, 1); // same place as "near", made later

    struct Case {
        const char* label;
        Vector3 origin;
        float radius;
        Vector3 direction;
        float maxDistance;
        int mask;
        std::vector<std::string> expected;
    };
    // Casts start at z = -10, so "near" lies at distance 10 and "far" at 11; a limit of 10.5 falls
    // between them. In the gap at x = 1.1 the nearest edges are 0.1 away to either side: a ray
    // passes, while a sphere of radius 0.15 touches both. A zero direction or a negative radius
    // gives an empty result.
    const std::vector<Case> cases = {
        {"ray through the stack",
         {0.5f, 0.5f, -10},
         0,
         {0, 0, 1},
         Physics::Infinity,
         Physics::AllLayers,
         {"near", "twin", "far"}},
        {"unnormalised direction",
         {0.5f, 0.5f, -10},
         0,
         {0, 0, 7},
         Physics::Infinity,
         Physics::AllLayers,
         {"near", "twin", "far"}},
        {"mask of layer 2 only", {0.5f, 0.5f, -10}, 0, {0, 0, 1}, Physics::Infinity, 1 << 2, {"far"}},
        {"mask of no layer", {0.5f, 0.5f, -10}, 0, {0, 0, 1}, Physics::Infinity, 0, {}},
        {"short cast stops before far",
         {0.5f, 0.5f, -10},
         0,
         {0, 0, 1},
         10.5f,
         Physics::AllLayers,
         {"near", "twin"}},
        {"ray in the gap misses", {1.1f, 0.5f, -10}, 0, {0, 0, 1}, Physics::Infinity, Physics::AllLayers, {}},
        {"sphere in the gap touches both sides",
         {1.1f, 0.5f, -10},
         0.15f,
         {0, 0, 1},
         Physics::Infinity,
         Physics::AllLayers,
         {"near", "beside", "twin", "far"}},
        {"ray pointing away", {0.5f, 0.5f, -10}, 0, {0, 0, -1}, Physics::Infinity, Physics::AllLayers, {}},
        {"zero direction", {0.5f, 0.5f, -10}, 0, {0, 0, 0}, Physics::Infinity, Physics::AllLayers, {}},
        {"negative radius", {0.5f, 0.5f, -10}, -1, {0, 0, 1}, Physics::Infinity, Physics::AllLayers, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Names(Physics::SphereCastAll(c.origin, c.radius, c.direction, c.maxDistance, c.mask)),
                  c.expected)
            << c.label;
    }
}

TEST_F(PhysicsTest, HitCarriesDistancePointAndNormal) {
    AddSquare("a", {0, 0, 2});
    // The point (0.25, 0.75) lies above the diagonal, so the second triangle of the square is the
    // one that answers.
    auto hits = Physics::SphereCastAll({0.25f, 0.75f, -3}, 0, {0, 0, 1});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].distance, 5.0f);
    EXPECT_EQ(hits[0].point, Vector3(0.25f, 0.75f, 2));
    // The corners run counter-clockwise seen from +z, which would give a normal of +z. The
    // reported normal faces back against the cast instead.
    EXPECT_EQ(hits[0].normal, Vector3(0, 0, -1));

    // A sphere meets the face with its front: the centre stops one radius short.
    hits = Physics::SphereCastAll({0.5f, 0.5f, -3}, 0.5f, {0, 0, 1});
    ASSERT_EQ(hits.size(), 1u);
    // The face is 5 away from the start and the radius is 0.5, so the centre travels 4.5.
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-5f);
    EXPECT_EQ(hits[0].point, Vector3(0.5f, 0.5f, 2));

    // Past the edge, the sphere's side touches the edge.
    hits = Physics::SphereCastAll({1.3f, 0.5f, -3}, 0.5f, {0, 0, 1});
    ASSERT_EQ(hits.size(), 1u);
    // The centre passes 0.3 beside the edge at x = 1. With radius 0.5 the contact lies sqrt(0.25 -
    // 0.09) = 0.4 ahead of the centre, so the centre travels 5 - 0.4 = 4.6.
    EXPECT_NEAR(hits[0].distance, 5.0f - 0.4f, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 1.0f, 1e-5f);

    // Already overlapping at the start.
    hits = Physics::SphereCastAll({0.5f, 0.5f, 1.8f}, 0.5f, {0, 0, 1});
    ASSERT_EQ(hits.size(), 1u);
    // The centre starts 0.2 in front of the face with a radius of 0.5. The distance is then zero
    // rather than negative, and the point is still the one on the face.
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].point, Vector3(0.5f, 0.5f, 2));
}

TEST_F(PhysicsTest, FollowsTransformsActivationAndEnabledFlag) {
    MeshCollider* collider = AddSquare("area", {0, 0, 0});
    const Vector3 origin{0.5f, 0.5f, -1};
    ASSERT_EQ(Physics::RaycastAll(origin, {0, 0, 1}).size(), 1u);

    // Nothing is called between the move and the cast, so the cast itself has to notice the new
    // position.
    collider->GetTransform()->SetLocalPosition({5, 0, 0});
    EXPECT_TRUE(Physics::RaycastAll(origin, {0, 0, 1}).empty());
    EXPECT_EQ(Physics::RaycastAll({5.5f, 0.5f, -1}, {0, 0, 1}).size(), 1u);

    // A parent's scale reaches the world copy.
    GameObject* parent = GameObject::Create("parent");
    // With false the local position (5, 0, 0) is kept. The parent's scale of 0.1 then puts the
    // square at x 0.5 to 0.6 and y 0 to 0.1, where the next rays aim.
    collider->GetTransform()->SetParent(parent->GetTransform(), false);
    parent->GetTransform()->SetLocalScale({0.1f, 0.1f, 1});
    EXPECT_EQ(Physics::RaycastAll({0.55f, 0.05f, -1}, {0, 0, 1}).size(), 1u);

    parent->SetActive(false);
    EXPECT_TRUE(Physics::RaycastAll({0.55f, 0.05f, -1}, {0, 0, 1}).empty());
    parent->SetActive(true);
    collider->SetEnabled(false);
    EXPECT_TRUE(Physics::RaycastAll({0.55f, 0.05f, -1}, {0, 0, 1}).empty());
    collider->SetEnabled(true);
    // Must hold before the parent is destroyed; otherwise the empty result afterwards would prove
    // nothing.
    ASSERT_EQ(Physics::RaycastAll({0.55f, 0.05f, -1}, {0, 0, 1}).size(), 1u);

    // Destroying the parent takes the child and its collider out of the casts as well.
    Object::DestroyImmediate(parent);
    EXPECT_TRUE(Physics::RaycastAll({0.55f, 0.05f, -1}, {0, 0, 1}).empty());
}

TEST_F(PhysicsTest, RefusesBrokenMeshes) {
    engine::testing::LogCapture log;
    MeshCollider* collider = AddSquare("area", {0, 0, 0});
    // Refused in turn: an index count that is not a multiple of three, an index past the last
    // vertex, and a negative index.
    EXPECT_FALSE(collider->SetMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0, 1}));
    EXPECT_FALSE(collider->SetMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0, 1, 3}));
    EXPECT_FALSE(collider->SetMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0, -1, 2}));
    // One error for each refused mesh, and none from the good mesh set by AddSquare.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_EQ(collider->triangleCount(), 2); // the old mesh stays
    EXPECT_EQ(Physics::RaycastAll({0.5f, 0.5f, -1}, {0, 0, 1}).size(), 1u);
}

// The index must find exactly what testing every triangle of every collider finds.
TEST_F(PhysicsTest, IndexAgreesWithBruteForceOnAThousandsOfAreasGrid) {
    constexpr int Side = 60;
    std::vector<MeshCollider*> colliders;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            // Squares 0.1 wide stand 0.1 apart, so neighbours meet at their edges in x and y. The
            // depth formula spreads them over z = 0 to 4: cell (1,0) gets 7 % 5 = 2 and cell (0,1)
            // gets 3.
            colliders.push_back(AddSquare(std::to_string(x) + "," + std::to_string(y),
                                          {x * 0.1f, y * 0.1f, static_cast<float>((x * 7 + y * 3) % 5)}, 0,
                                          {0.1f, 0.1f, 1}));
        }
    }
    // Covers cell centres, a corner where four cells meet, a sphere wide enough for several cells,
    // and a sphere 0.5 outside the grid with radius 0.3, which touches nothing.
    const std::vector<std::pair<Vector3, float>> taps = {
        {{0.05f, 0.05f, -5}, 0},   {{3.33f, 2.71f, -5}, 0},   {{5.95f, 5.95f, -5}, 0.0f},
        {{1.0f, 1.0f, -5}, 0.01f}, {{2.5f, 4.0f, -5}, 0.12f}, {{-0.5f, 2, -5}, 0.3f}};
    for (const auto& [origin, radius] : taps) {
        std::vector<std::string> expected;
        std::vector<std::pair<float, std::string>> brute;
        for (MeshCollider* collider : colliders) {
            // This loop goes round Physics, so it has to bring the world triangles up to date
            // itself before reading them.
            collider->RefreshWorld();
            std::optional<float> best;
            for (int t = 0; t < collider->triangleCount(); ++t) {
                Vector3 a;
                Vector3 b;
                Vector3 c;
                collider->WorldTriangle(t, a, b, c);
                if (auto contact = SweepSphereTriangle(origin, {0, 0, 1}, radius, 1e30f, a, b, c)) {
                    // Keeps the nearest contact of the collider's triangles, to match the single
                    // hit per collider of the cast.
                    best = best ? std::min(*best, contact->distance) : contact->distance;
                }
            }
            if (best) {
                brute.emplace_back(*best, collider->GetGameObject()->name());
            }
        }
        // The list was filled in creation order and a stable sort keeps that order among equal
        // distances. A plain sort could swap them and fail the comparison without cause.
        std::stable_sort(brute.begin(), brute.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& entry : brute) {
            expected.push_back(entry.second);
        }
        EXPECT_EQ(Names(Physics::SphereCastAll(origin, radius, {0, 0, 1})), expected)
            << origin.x << "," << origin.y << " r=" << radius;
    }
}
