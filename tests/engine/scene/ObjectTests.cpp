/*
 * Checks what callers may rely on when they hold, destroy, search, move and instantiate objects.
 * Handles of type Ref are compared before and after destruction, and Recorder journals show which
 * hooks ran on the way. Calls that must be refused run under an ErrorLog, so their messages can be
 * inspected. The last two tests ask for a derived value, change an ancestor and ask again, so an
 * answer kept from before would be caught.
 */
#include "SceneTestSupport.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"

#include <functional>
#include <memory>

using namespace engine;
using namespace scene_test;

namespace {

class ObjectTest : public SceneTest {};

// Destroys a parent and follows handles to it, its child and the child's component through the
// frame. They still read as alive in LateUpdate and as null once Step has returned.
TEST_F(ObjectTest, HandlesStayValidUntilTheEndOfTheFrameThenReadNull) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->GetTransform());
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(child);
    Ref<Recorder> recorderRef(child->AddComponent<Recorder>(&journal));
    bool aliveInLateUpdate = false;
    // Looks at the handles from inside the frame, because after Step returns the destruction has
    // already been carried out.
    Subscription hook =
        Engine::AddPhaseHook(FramePhase::LateUpdate, [&] { aliveInLateUpdate = parentRef && childRef; });

    Object::Destroy(parent);
    Object::Destroy(parent); // twice is once
    // The plain pointer may still be used here, since the object does not end before the frame
    // does.
    EXPECT_TRUE(parent->IsAlive());
    Step(1);
    EXPECT_TRUE(aliveInLateUpdate);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(parentRef.Get(), nullptr);
    EXPECT_TRUE(childRef == nullptr);
    EXPECT_TRUE(parentRef == childRef); // both read as null
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
    // Two requests for the parent still give the child a single OnDestroy.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "C.OnDestroy"), 1);
}

TEST_F(ObjectTest, DestroyImmediateEndsNowAndRefusesATransform) {
    GameObject* object = GameObject::Create("A");
    Ref<GameObject> ref(object);
    ErrorLog errors;
    // A Transform cannot be removed by itself: the call logs an error and leaves the object alive.
    Object::DestroyImmediate(object->GetTransform());
    EXPECT_TRUE(ref);
    EXPECT_TRUE(errors.Contains("Transform"));
    Object::DestroyImmediate(object);
    EXPECT_FALSE(ref);
    // Null is accepted by both forms; returning normally is the whole check.
    Object::Destroy(nullptr);
    Object::DestroyImmediate(nullptr);
}

TEST_F(ObjectTest, DestroyingAndCreatingDuringUpdateIsSafe) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    Recorder* ra = a->AddComponent<Recorder>(&journal);
    b->AddComponent<Recorder>(&journal);
    Recorder* rc = c->AddComponent<Recorder>(&journal);
    // Silences the frame lines of A and C, so that B and D alone could write Update. The missing
    // B.Update then proves that B was skipped in the frame that removed it.
    for (Recorder* r : {ra, rc}) {
        r->recordFrames = false;
    }
    Ref<GameObject> bRef(b);
    Ref<GameObject> cRef(c);
    Step(1);
    journal.clear();
    // A removes B (not yet updated this frame) and C removes itself, each at once; A also adds D.
    ra->onUpdate = [&](Recorder&) {
        // Null on the second step, so D is made just once. D wakes within A's Update and starts in
        // the following frame, after C has gone.
        if (GameObject* target = bRef.Get()) {
            Object::DestroyImmediate(target);
            GameObject::Create("D")->AddComponent<Recorder>(&journal);
        }
    };
    // The object is destroyed while its own component's Update is still running, so nothing here
    // touches self after the call.
    rc->onUpdate = [](Recorder& self) {
        Object::DestroyImmediate(self.GetGameObject());
    };
    Step(2);
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(cRef);
    EXPECT_EQ(journal, (Journal{"B.OnDisable", "B.OnDestroy", "D.Awake", "D.OnEnable", "C.OnDisable",
                                "C.OnDestroy", "D.Start", "D.Update", "D.LateUpdate"}));
}

TEST_F(ObjectTest, DestroyRequestedInOnDestroyEndsInTheSameFrame) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Ref<GameObject> bRef(b);
    // This runs while the end-of-frame destruction is already under way. B's request arrives in
    // the middle of that pass, and a single Step must still finish it.
    a->AddComponent<Recorder>(&journal)->onDestroy = [&](Recorder&) {
        Object::Destroy(bRef.Get());
    };
    Object::Destroy(a);
    Step(1);
    EXPECT_FALSE(bRef);
}

// An Object owned by shared_ptr and not by a scene. It counts how often its resources are
// released.
class Texture : public Object {
public:
    // The counter belongs to the caller and must outlive the texture, whose release writes through
    // this pointer.
    explicit Texture(int* released) : _released(released) {}
    int width = 4;

protected:
    void ReleaseResources() override { ++*_released; }

private:
    int* _released;
};

// Ending a shared object makes its handles read null, while the memory stays for as long as an
// owner remains.
TEST_F(ObjectTest, SharedObjectsEndTheirIdentityButKeepTheirMemory) {
    int released = 0;
    std::shared_ptr<Texture> texture = Object::Create<Texture>(&released);
    Ref<Texture> ref(texture.get());
    // A handle converts to one of its base type, and the two compare equal across types.
    Ref<Object> base = ref;
    EXPECT_TRUE(base == ref);
    Object::Destroy(texture.get());
    EXPECT_TRUE(ref);
    Step(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(texture->IsAlive());
    // Still readable after the end, because the shared_ptr keeps the memory.
    EXPECT_EQ(texture->width, 4);
    // The texture has already ended, so this must not release it again and the count stays at 1.
    Object::DestroyImmediate(texture.get());
    EXPECT_EQ(released, 1);
    // Declared outside the block so that it outlives the only owner of the object it will refer
    // to.
    Ref<Texture> late;
    {
        auto temporary = Object::Create<Texture>(&released);
        late = Ref<Texture>(temporary.get());
    }
    EXPECT_FALSE(late); // the last owner letting go ends it too
    // A new object must not be given the id of one that has ended.
    EXPECT_NE(Object::Create<Texture>(&released)->GetInstanceID(), texture->GetInstanceID());
}

// Not derived from Component, so GetComponent has to find it through Button's second base.
struct Clickable {
    virtual ~Clickable() = default;
};
class Button : public Component, public Clickable {};

TEST_F(ObjectTest, ComponentQueriesFollowTheHierarchy) {
    GameObject* root = GameObject::Create("Root");
    GameObject* hidden = GameObject::Create("Hidden", root->GetTransform());
    GameObject* leaf = GameObject::Create("Leaf", hidden->GetTransform());
    Button* button = leaf->AddComponent<Button>();
    // Leaf stays active itself but counts as inactive through its parent, which the following
    // queries depend on.
    hidden->SetActive(false);

    // Asking the object directly ignores activity; the search through children skips inactive
    // objects unless true is passed.
    EXPECT_EQ(leaf->GetComponent<Clickable>(), button);
    EXPECT_EQ(root->GetComponentInChildren<Button>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Button>(true), button);
    // Three are root, hidden and leaf: the search includes the object it starts from.
    EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 3u);
    // The upward search also starts at the object itself, so leaf's own transform is returned and
    // not its parent's.
    EXPECT_EQ(leaf->GetComponentInParent<Transform>(true), leaf->GetTransform());
    EXPECT_EQ(GameObject::Find("Leaf"), nullptr); // inactive
    hidden->SetActive(true);
    EXPECT_EQ(GameObject::Find("Leaf"), leaf);
    EXPECT_EQ(GameObject::Find("Root/Hidden/Leaf"), leaf);
    // This path starts below the transform, whereas the one given to GameObject::Find begins with
    // the root's own name.
    EXPECT_EQ(root->GetTransform()->Find("Hidden/Leaf"), leaf->GetTransform());
    EXPECT_EQ(root->GetTransform()->Find("Hidden/Nope"), nullptr);
    EXPECT_EQ(leaf->scene(), &SceneManager::GetActiveScene());
}

TEST_F(ObjectTest, ReparentingKeepsTheWorldPlacementAndUpdatesActivity) {
    GameObject* a = GameObject::Create("A");
    a->GetTransform()->SetLocalPosition({10, 0, 0});
    a->GetTransform()->SetLocalScale({2, 2, 2});
    a->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Recorder>(&journal);
    b->GetTransform()->SetPosition({1, 2, 3});

    b->GetTransform()->SetParent(a->GetTransform());
    EXPECT_TRUE(Vector3::Approximately(b->GetTransform()->position(), {1, 2, 3}, 1e-4f));
    EXPECT_TRUE(Vector3::Approximately(b->GetTransform()->lossyScale(), {1, 1, 1}, 1e-4f));
    // From A to B is (-9, 2, 3). Undoing the quarter turn gives (2, 9, 3), and halving for A's
    // scale gives (1, 4.5, 1.5).
    EXPECT_TRUE(Vector3::Approximately(b->GetTransform()->localPosition(), {1, 4.5f, 1.5f}, 1e-4f));
    // With false the local values are kept, so the former local position becomes the world
    // position.
    b->GetTransform()->SetParent(nullptr, false);
    EXPECT_TRUE(Vector3::Approximately(b->GetTransform()->position(), {1, 4.5f, 1.5f}, 1e-4f));

    ErrorLog errors;
    // Allowed, because B is a root by now. It makes the next call a cycle, which is logged and
    // leaves B without a parent.
    a->GetTransform()->SetParent(b->GetTransform());
    b->GetTransform()->SetParent(a->GetTransform()); // a cycle: refused
    EXPECT_EQ(b->GetTransform()->parent(), nullptr);
    EXPECT_FALSE(errors.lines.empty());

    journal.clear();
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    // Moving under an inactive parent disables B at once, without a frame. A is B's child by now
    // and goes inactive with it.
    b->GetTransform()->SetParent(off->GetTransform());
    EXPECT_EQ(journal, (Journal{"B.OnDisable"}));
    EXPECT_FALSE(a->activeInHierarchy());
}

TEST_F(ObjectTest, SiblingOrder) {
    GameObject* p = GameObject::Create("P");
    for (const char* name : {"0", "1", "2"}) {
        GameObject::Create(name, p->GetTransform());
    }
    Transform* t = p->GetTransform();
    // Turns 0, 1, 2 into 1, 2, 0.
    t->GetChild(0)->SetAsLastSibling();
    EXPECT_EQ(t->GetChild(0)->GetGameObject()->name(), "1");
    EXPECT_EQ(t->GetChild(2)->GetGameObject()->name(), "0");
    // A negative index is clamped to the front, which restores 0, 1, 2.
    t->GetChild(2)->SetSiblingIndex(-5);
    EXPECT_EQ(t->GetChild(0)->GetGameObject()->name(), "0");
    EXPECT_EQ(t->GetChild(0)->GetSiblingIndex(), 0);
    ErrorLog errors;
    // One past the last child gives null.
    EXPECT_EQ(t->GetChild(3), nullptr);
}

TEST_F(ObjectTest, InstantiateFailuresGiveNull) {
    ErrorLog errors;
    EXPECT_EQ(Instantiate("Missing"), nullptr);
    EXPECT_TRUE(errors.Contains("Missing"));
    // An exception from the builder does not reach the caller: its text is logged and the result
    // is null.
    Templates::Register("Throws", [](Transform*) -> GameObject* { throw std::runtime_error("bad data"); });
    EXPECT_EQ(Instantiate("Throws"), nullptr);
    EXPECT_TRUE(errors.Contains("bad data"));

    GameObject* holder = GameObject::Create("Holder");
    holder->GetTransform()->SetPosition({5, 0, 0});
    Templates::Register("Dot", [](Transform*) { return GameObject::Create("Dot"); }); // ignores the parent
    // The parent is applied even though the builder ignored it, and the position is in world
    // space. Taken as local to the holder at (5, 0, 0), it would end up at (12, 1, 0).
    GameObject* dot = Instantiate("Dot", holder->GetTransform(), Vector3{7, 1, 0});
    // Stops the test here, since the lines below dereference the result.
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->GetTransform()->parent(), holder->GetTransform());
    EXPECT_TRUE(Vector3::Approximately(dot->GetTransform()->position(), {7, 1, 0}));
}

} // namespace

TEST_F(ObjectTest, ActivityInTheHierarchyFollowsEveryChangeAfterItWasAsked) {
    GameObject* top = GameObject::Create("Top");
    GameObject* middle = GameObject::Create("Middle");
    GameObject* leaf = GameObject::Create("Leaf");
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    middle->GetTransform()->SetParent(top->GetTransform());
    leaf->GetTransform()->SetParent(middle->GetTransform());
    // Hides the fixture's Step within this test. No frame is run, so each change has to show
    // immediately.
    struct Step {
        const char* change;
        std::function<void()> apply;
        bool leafActive;
    };
    // The rows build on each other and must stay in this order. The last one, for example, expects
    // true because the rows before it left both middle and leaf active.
    const Step steps[] = {
        {"top deactivated", [&] { top->SetActive(false); }, false},
        {"top activated", [&] { top->SetActive(true); }, true},
        {"middle moved under an inactive object",
         [&] { middle->GetTransform()->SetParent(off->GetTransform()); }, false},
        {"that object activated", [&] { off->SetActive(true); }, true},
        {"leaf deactivated itself", [&] { leaf->SetActive(false); }, false},
        {"leaf activated", [&] { leaf->SetActive(true); }, true},
        {"middle a root again", [&] { middle->GetTransform()->SetParent(nullptr); }, true},
    };
    for (const Step& step : steps) {
        // Asked before, so a kept answer would be the old one.
        (void)leaf->activeInHierarchy();
        step.apply();
        EXPECT_EQ(leaf->activeInHierarchy(), step.leafActive) << step.change;
    }
}

TEST_F(ObjectTest, AKeptWorldMatrixFollowsEveryAncestorChange) {
    GameObject* top = GameObject::Create("Top");
    GameObject* middle = GameObject::Create("Middle", top->GetTransform());
    GameObject* leaf = GameObject::Create("Leaf", middle->GetTransform());
    GameObject* other = GameObject::Create("Other");
    other->GetTransform()->SetPosition({100, 0, 0});
    Transform* t = leaf->GetTransform();
    t->SetLocalPosition({1, 0, 0});
    // Hides the fixture's Step here too, so the matrix has to be right without a frame in between.
    struct Step {
        const char* change;
        std::function<void()> apply;
        Vector3 leafOrigin;
    };
    // Each row starts from the state the previous one left, so the expected origins add up over
    // the table.
    const Step steps[] = {
        {"top moved",
         [&] {
             top->GetTransform()->SetPosition({0, 5, 0});
         },
         {1, 5, 0}},
        {"middle scaled",
         [&] {
             // The leaf sits 1 along x, and the scale of 2 carries it to x = 2; y stays 5 from the
             // move of top.
             middle->GetTransform()->SetLocalScale({2, 2, 2});
         },
         {2, 5, 0}},
        {"top turned a quarter",
         [&] {
             // Turns the offset (2, 0) into (0, 2), which on top of y = 5 gives (0, 7).
             top->GetTransform()->SetRotation(Quaternion::Euler({0, 0, 90}));
         },
         {0, 7, 0}},
        {"middle moved under another object, keeping its local values",
         [&] { middle->GetTransform()->SetParent(other->GetTransform(), false); },
         {102, 0, 0}},
        {"the new parent moved",
         [&] {
             // Middle kept its scale of 2 but lost top's turn and height, so the leaf was at 100 +
             // 2 = 102 and now gains 10 in y.
             other->GetTransform()->SetPosition({100, 10, 0});
         },
         {102, 10, 0}},
        {"the leaf moved, then its parent",
         [&] {
             // Two changes at different levels before the next read: x is 100 + 2 * 3 = 106, y is
             // 10 + 1 = 11.
             t->SetLocalPosition({3, 0, 0});
             middle->GetTransform()->SetLocalPosition({0, 1, 0});
         },
         {106, 11, 0}},
    };
    for (const Step& step : steps) {
        // Asked before, so a kept matrix would be the old one.
        (void)t->localToWorldMatrix();
        step.apply();
        const Vector3 origin = t->TransformPoint({0, 0, 0});
        // The z value is 0 in all rows and is not compared.
        EXPECT_NEAR(origin.x, step.leafOrigin.x, 1e-4f) << step.change;
        EXPECT_NEAR(origin.y, step.leafOrigin.y, 1e-4f) << step.change;
    }
    // A child made under the leaf after the leaf's matrix was kept follows the next ancestor change.
    Transform* child = GameObject::Create("Child", t)->GetTransform();
    // The child lies on the leaf's origin, hence 106. This read also gives the child's own matrix
    // a chance to be kept before the next move.
    EXPECT_NEAR(child->TransformPoint({0, 0, 0}).x, 106, 1e-4f);
    // Moves the top of the chain from 100 to 90, two levels above the leaf, so the child must read
    // 90 + 6 = 96.
    other->GetTransform()->SetPosition({90, 10, 0});
    EXPECT_NEAR(child->TransformPoint({0, 0, 0}).x, 96, 1e-4f);
}
