/*
 * Exercises AppGroupEditorState, the state behind a group chooser and its new-group editor, and
 * AppGroupEditorContainer, which holds a built editor only while that state reports creation. The
 * state tests call chooseGroup, startNewGroup, forgetGroup, setCreatingGroup and chooseNone in
 * sequence. They check that opening the editor resets its draft and drops any chosen group, that
 * at most one chip reads as chosen, and that change signals fire once per real change. The
 * container test counts factory calls to show that each opening builds a fresh editor parented to
 * the container.
 */
#include "ui/focus/AppGroupEditorState.h"
#include "ui/focus/AppGroupEditorContainer.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lirn::test {
namespace {

// Random ids made once per run; the tests rely only on the two being distinct, never on their
// values.
const QUuid kGroup = QUuid::createUuid();
const QUuid kOtherGroup = QUuid::createUuid();

TEST(AppGroupEditorStateTest, NewGroupOpensAnEmptyEditorAndDropsTheChoice)
{
    AppGroupEditorState state;
    state.chooseGroup(kGroup);
    state.startNewGroup();
    state.setNewGroupName(QStringLiteral("Games"));
    state.toggleBundleID(QStringLiteral("org.example.a"));
    state.toggleBundleID(QStringLiteral("org.example.b"));
    // Toggling the same id a second time removes it, so only the b id is left in the set checked
    // below.
    state.toggleBundleID(QStringLiteral("org.example.a"));
    state.setGroupSearchText(QStringLiteral("ex"));
    EXPECT_EQ(state.newGroupBundleIDs(), QSet<QString>{QStringLiteral("org.example.b")});

    // A second "New Group" while the editor is open clears it again.
    state.startNewGroup();
    EXPECT_TRUE(state.isCreatingGroup());
    EXPECT_FALSE(state.selectedGroupID());
    EXPECT_TRUE(state.newGroupName().isEmpty());
    EXPECT_TRUE(state.newGroupBundleIDs().isEmpty());
    EXPECT_TRUE(state.groupSearchText().isEmpty());
    // An open editor counts as a selection of its own, so isNoneSelected is false even though no
    // group id is chosen.
    EXPECT_FALSE(state.isNoneSelected());
}

TEST(AppGroupEditorStateTest, AtMostOneChipShowsAsChosen)
{
    AppGroupEditorState state;
    EXPECT_TRUE(state.isNoneSelected());

    state.chooseGroup(kGroup);
    EXPECT_TRUE(state.isGroupSelected(kGroup));
    EXPECT_FALSE(state.isGroupSelected(kOtherGroup));
    EXPECT_FALSE(state.isNoneSelected());

    state.startNewGroup();
    EXPECT_FALSE(state.isGroupSelected(kGroup));
    EXPECT_FALSE(state.isNoneSelected());

    // Cancel: the choice made before the editor opened is gone.
    state.setCreatingGroup(false);
    EXPECT_TRUE(state.isNoneSelected());
}

TEST(AppGroupEditorStateTest, ForgettingAGroupDropsOnlyThatChoice)
{
    AppGroupEditorState state;
    state.chooseGroup(kGroup);
    // Forgetting an id that is not chosen leaves the current choice untouched.
    state.forgetGroup(kOtherGroup);
    EXPECT_EQ(state.selectedGroupID(), kGroup);
    state.forgetGroup(kGroup);
    EXPECT_TRUE(state.isNoneSelected());

    // While the editor is open it stays open.
    state.startNewGroup();
    state.forgetGroup(kGroup);
    EXPECT_TRUE(state.isCreatingGroup());
}

TEST(AppGroupEditorStateTest, SignalsOnlyOnChange)
{
    AppGroupEditorState state;
    QSignalSpy chosen(&state, &AppGroupEditorState::selectedGroupIDChanged);
    QSignalSpy editor(&state, &AppGroupEditorState::isCreatingGroupChanged);
    state.chooseGroup(kGroup);
    // Choosing the group that is already chosen must not emit, so the spy stays at one.
    state.chooseGroup(kGroup);
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(editor.count(), 0);
    state.startNewGroup();
    state.startNewGroup();
    EXPECT_EQ(editor.count(), 1);
}

TEST(AppGroupEditorContainerTest, BuildsTheEditorWhileOpenAndDropsItWhenClosed)
{
    AppGroupEditorState state;
    int builds = 0;
    AppGroupEditorContainer container(&state, [&builds] {
        ++builds;
        return new QLabel(QStringLiteral("editor"));
    });
    // Before creation starts, the container is hidden and has no editor widget.
    EXPECT_FALSE(container.isVisibleTo(nullptr));
    EXPECT_EQ(container.editor(), nullptr);

    state.startNewGroup();
    ASSERT_NE(container.editor(), nullptr);
    EXPECT_EQ(container.editor()->parentWidget(), &container);
    EXPECT_FALSE(container.isHidden());
    EXPECT_DOUBLE_EQ(container.opacity(), 1.0);

    // chooseNone ends creation, so the container drops its editor, hides and sets its opacity to
    // zero.
    state.chooseNone();
    EXPECT_EQ(container.editor(), nullptr);
    EXPECT_TRUE(container.isHidden());
    EXPECT_DOUBLE_EQ(container.opacity(), 0.0);

    state.startNewGroup();
    // Reopening calls the factory again instead of reusing the first label, so the count reaches
    // two.
    EXPECT_EQ(builds, 2);
}

} // namespace
} // namespace lirn::test
