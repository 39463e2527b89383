/*
 * Pins down the geometry helpers with shapes whose answers can be worked out on paper: polygon,
 * circle and rectangle collisions, the point test and the outline drawing. The cases sit mostly on
 * the borders, since the helpers differ there: touching counts as a hit between polygons and
 * circles, but not between a rectangle and a circle. The last test covers bad indexes and polygons
 * without points.
 */
#include <gtest/gtest.h>

#include "PolygonCollision.h"
#include "engine/base/Log.h"
#include "tests/support/ExpectAsserts.h"

using engine::Vec2;
using namespace rigFramework;

namespace {
Polygon box(float x0, float y0, float x1, float y1) { return Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}); }
}  // namespace

TEST(Polygon, PolygonsCollideUnlessAnAxisSeparates) {
    // In the diagonal case the triangle reaches at most 10 along x + y while the box starts at 6 +
    // 6 = 12, so that axis alone parts them.
    struct Case {
        const char* name;
        Polygon a, b;
        bool hit;
    } cases[] = {
        {"shared edge", box(0, 0, 10, 10), box(10, 0, 20, 10), true},
        {"gap of one", box(0, 0, 10, 10), box(11, 0, 21, 10), false},
        {"contained", box(0, 0, 10, 10), box(2, 2, 4, 4), true},
        {"triangle beside square corner", box(0, 0, 10, 10), Polygon({{12, 0}, {22, 0}, {12, 10}}), false},
        {"triangle over square corner", box(0, 0, 10, 10), Polygon({{8, 8}, {18, 8}, {8, 18}}), true},
        // The diagonal axis of the triangle separates it although the boxes around them overlap.
        {"triangle across the diagonal", Polygon({{0, 0}, {10, 0}, {0, 10}}), box(6, 6, 9, 9), false},
        // Fractional edges are cut to whole numbers: (0.5, 0.9) gives a zero edge and a zero axis.
        {"fractional edge separates nothing", Polygon({{0, 0}, {0.5f, 0.9f}}), Polygon({{5, 5}, {5.5f, 5.9f}}), true},
    };
    // Swapping the arguments must not change the answer: the separating axis may come from either
    // polygon, as the triangle's diagonal does.
    for (const auto& c : cases) {
        EXPECT_EQ(polygonCollision(c.a, c.b), c.hit) << c.name;
        EXPECT_EQ(polygonCollision(c.b, c.a), c.hit) << c.name << " (swapped)";
    }
}

TEST(Polygon, CirclesAgainstPolygonsAndRectangles) {
    Polygon square = box(0, 0, 10, 10);
    EXPECT_TRUE(polygonCircleCollision(square, Circle({15, 5}, 5)));
    EXPECT_FALSE(polygonCircleCollision(square, Circle({15, 5}, 4.9f)));
    EXPECT_TRUE(polygonCircleCollision(square, Circle({5, 5}, 1)));
    // Only a point axis separates a circle off the corner.
    EXPECT_FALSE(polygonCircleCollision(square, Circle({13, 13}, 4)));
    // The corner (10, 10) is about 4.24 from the centre, between the two radii. Along x or y
    // alone, radius 4 spans 9..17 and overlaps the square.
    EXPECT_TRUE(polygonCircleCollision(square, Circle({13, 13}, 4.3f)));

    Rectangl rect{0, 10, 10, 0};
    struct Case {
        Vec2 centre;
        float radius;
        bool hit;
    } cases[] = {
        {{5, 15}, 5, false},  {{5, 15}, 5.5f, true}, {{13, 13}, 4, false},
        {{13, 13}, 4.3f, true}, {{-3, -3}, 4.3f, true}, {{-3, -3}, 4, false},
        {{5, 5}, 1, true},    {{-5, 5}, 5, false},
    };
    // Touching is a miss here: a centre at y = 15 with radius 5 just reaches the edge at 10, and
    // only 5.5 hits.
    for (const auto& c : cases)
        EXPECT_EQ(rectangleCircleCollision(rect, Circle(c.centre, c.radius)), c.hit)
            << c.centre.x << "," << c.centre.y << " r " << c.radius;

    EXPECT_TRUE(circleCircleCollision(Circle({0, 0}, 2), Circle({5, 0}, 3)));  // touching
    EXPECT_FALSE(circleCircleCollision(Circle({0, 0}, 2), Circle({5.1f, 0}, 3)));
}

TEST(Polygon, PointInPolygonByTheEvenOddRule) {
    Polygon square = box(0, 0, 10, 10);
    // The left and bottom edges belong to the square, the right and top ones do not, so squares
    // laid side by side never share a border point.
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {
        {{5, 5}, true}, {{0, 5}, true}, {{5, 0}, true}, {{10, 5}, false}, {{5, 10}, false}, {{-1, 5}, false},
        {{0, 0}, true}, {{10, 10}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(ptInPolygon(c.p, square), c.inside) << c.p.x << "," << c.p.y;

    // A concave U: the notch between the arms is outside.
    Polygon u({{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}});
    EXPECT_TRUE(ptInPolygon({5, 20}, u));
    // A horizontal line from the notch crosses two edges on either side, an even number. From (5,
    // 20) it crosses one on the left and three on the right, both odd.
    EXPECT_FALSE(ptInPolygon({15, 20}, u));
    EXPECT_TRUE(ptInPolygon({25, 20}, u));
    EXPECT_TRUE(ptInPolygon({15, 5}, u));
}

TEST(Polygon, PointsOutlineAndEmptyPolygons) {
    Polygon p;
    p.addVec({1, 2});
    std::vector<std::pair<Vec2, Vec2>> lines;
    auto record = [&lines](const Vec2& a, const Vec2& b) { lines.emplace_back(a, b); };
    p.drawWith(record);
    EXPECT_TRUE(lines.empty());

    p.addVec({3, 4});
    p.drawWith(record);
    ASSERT_EQ(lines.size(), 2u);  // there and back
    // The closing line comes first, from the last point back to the first; the others follow in
    // point order.
    EXPECT_EQ(lines[0], std::make_pair(Vec2(3, 4), Vec2(1, 2)));
    EXPECT_EQ(lines[1], std::make_pair(Vec2(1, 2), Vec2(3, 4)));

    lines.clear();
    Polygon::setLineDrawer(record);
    box(0, 0, 1, 1).draw();
    // The drawer is shared by all polygons and refers to the local list, so it must be removed
    // before the test ends. Without one, draw() adds no lines.
    Polygon::setLineDrawer(nullptr);
    box(0, 0, 1, 1).draw();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], std::make_pair(Vec2(0, 1), Vec2(0, 0)));
    EXPECT_EQ(lines[3], std::make_pair(Vec2(1, 1), Vec2(0, 1)));

    EXPECT_EQ(p.getVecNum(), 2);
    EXPECT_EQ(p.getVectAt(1), Vec2(3, 4));
    engine::resetAssertFailureCount();
    enginetest::ExpectAsserts expect(2);
    engine::log::setEcho(false);
    // An index outside 0..1 is reported and yields a zero vector, once for each call.
    EXPECT_EQ(p.getVectAt(2), Vec2());
    EXPECT_EQ(p.getVectAt(-1), Vec2());
    EXPECT_EQ(engine::assertFailureCount(), 2);

    engine::log::startCapture();
    Polygon empty;
    EXPECT_FALSE(polygonCollision(empty, box(0, 0, 1, 1)));
    EXPECT_FALSE(polygonCollision(box(0, 0, 1, 1), empty));
    EXPECT_FALSE(polygonCircleCollision(empty, Circle({0, 0}, 100)));
    EXPECT_FALSE(ptInPolygon({0, 0}, empty));
    EXPECT_TRUE(engine::log::capturedContains("empty polygon"));
    engine::log::stopCapture();
    engine::log::setEcho(true);
}
