/*
 * Runs small Yarn scripts through a Flowchart and checks what is said, which blocks are executing
 * and which start and finish events arrive. A test typically loads a script, registers commands,
 * calls ExecuteBlock and then answers the fake windows. The flowchart runs on within the calling
 * function until a line, a menu or an awaited command makes it wait; the stored callback resumes
 * it, again within the call. Unless say.autoNext is set, a line stays pending until say.Next().
 * The last groups use a Flowchart without the fixture to check lifetime, block lookup, variables
 * and reloading.
 */
#include "DialogueTestSupport.h"

#include <gtest/gtest.h>

namespace qh::dialogue {
namespace {

using testing::FlowchartFixture;
using testing::LogCapture;
using Strings = std::vector<std::string>;

// gtest builds a new object for each test, so variables, visit counts and recorded events start
// empty every time.
class FlowchartRun : public ::testing::Test, protected FlowchartFixture {
protected:
    void SetUp() override {}
};

TEST_F(FlowchartRun, LinesWaitForTheSayDialog) {
    ASSERT_TRUE(Load("title: 村長と話す\n---\n"
                     "村長: こんにちは #greet\n"
                     "ナレーションだけの行。\n"
                     "===\n"));
    EXPECT_FALSE(flowchart.HasExecutingBlocks());
    ASSERT_TRUE(flowchart.ExecuteBlock("村長と話す"));
    ASSERT_EQ(say.lines.size(), 1u);
    EXPECT_EQ(say.lines[0].speaker, "村長");
    EXPECT_EQ(say.lines[0].text, "こんにちは");
    EXPECT_EQ(say.lines[0].tags, Strings{"greet"});
    EXPECT_EQ(say.lines[0].block, "村長と話す");
    EXPECT_EQ(say.lines[0].sourceLine, 3);
    EXPECT_TRUE(flowchart.HasExecutingBlocks());
    EXPECT_TRUE(flowchart.IsExecuting("村長と話す"));

    // Next() moves the callback out of pending, so a copy is needed to call the same one again
    // later.
    auto first = say.pending;
    say.Next();
    ASSERT_EQ(say.lines.size(), 2u);
    EXPECT_EQ(say.lines[1].speaker, "");
    first(); // a stale "next" must not skip the line on screen
    EXPECT_EQ(say.lines.size(), 2u);
    EXPECT_TRUE(flowchart.HasExecutingBlocks());

    // The second line is the last one, so only this answer lets the block reach its end and send
    // its finish event.
    say.Next();
    EXPECT_FALSE(flowchart.HasExecutingBlocks());
    EXPECT_EQ(events, (Strings{"+村長と話す", "-村長と話す"}));
}

TEST_F(FlowchartRun, AnsweringInsideSayRunsALongDialogueWithoutDeepRecursion) {
    // The declare stands inside the block that jumps to itself, yet $n climbs to 20000. It gives
    // the variable its value on loading and does not reset it when the block runs; otherwise this
    // loop would never end.
    ASSERT_TRUE(Load("title: Loop\n---\n"
                     "<<declare $n = 0>>\n"
                     "<<if $n < 20000>>\n"
                     "  行 {$n}\n"
                     "  <<set $n += 1>>\n"
                     "  <<jump Loop>>\n"
                     "<<endif>>\n"
                     "===\n"));
    // With autoNext the callback is called before Say returns. If each answer ran the next line
    // from inside it, 20000 lines would nest 20000 calls deep.
    say.autoNext = true;
    flowchart.ExecuteBlock("Loop");
    EXPECT_FALSE(flowchart.HasExecutingBlocks());
    EXPECT_EQ(say.lines.size(), 20000u);
    EXPECT_EQ(say.lines.back().text, "行 19999");
    EXPECT_EQ(say.maxDepth, 1); // each answer carried on in the first call's loop
    EXPECT_EQ(flowchart.GetIntegerVariable("n"), 20000);
}

TEST_F(FlowchartRun, MenuKeepsTheBlockExecutingUntilChosen) {
    ASSERT_TRUE(Load("title: A\n---\n"
                     "<<declare $hasFish = false>>\n"
                     "どうする？\n"
                     "-> 話す\n"
                     "    話した。\n"
                     "-> 魚を渡す <<if $hasFish>> #give\n"
                     "    渡した。\n"
                     "-> 村長: 立ち去る\n"
                     "後。\n"
                     "===\n"));
    flowchart.ExecuteBlock("A");
    // Answers the question line, after which the flowchart goes straight on to the menu.
    say.Next();
    ASSERT_EQ(menu.shown, 1);
    ASSERT_EQ(menu.options.size(), 3u);
    EXPECT_EQ(menu.options[0].text, "話す");
    EXPECT_TRUE(menu.options[0].available);
    EXPECT_FALSE(menu.options[1].available); // delivered, but greyed out
    EXPECT_EQ(menu.options[1].tags, Strings{"give"});
    EXPECT_EQ(menu.options[2].speaker, "村長");
    EXPECT_EQ(menu.options[2].text, "立ち去る");

    // Frames pass while the menu is open: still executing.
    EXPECT_TRUE(flowchart.HasExecutingBlocks());
    // A refused choice returns false and leaves the menu open, so the player can still choose;
    // this holds for a greyed-out option and for an index past the end.
    EXPECT_FALSE(menu.choose(1)); // unavailable
    EXPECT_FALSE(menu.choose(7));
    EXPECT_TRUE(flowchart.HasExecutingBlocks());

    auto choose = menu.choose;
    EXPECT_TRUE(choose(0));
    EXPECT_EQ(say.Texts().back(), "話した。");
    // Option 2 was available, so this refusal comes only from the menu having been answered.
    EXPECT_FALSE(choose(2)); // already chosen
    // When the lines of the chosen option are done, the block goes on with what follows the menu.
    say.Next();
    EXPECT_EQ(say.Texts().back(), "後。");
    say.Next();
    EXPECT_FALSE(flowchart.HasExecutingBlocks());
}

TEST_F(FlowchartRun, ChoosingInsideShowMenuWorks) {
    ASSERT_TRUE(Load("title: A\n---\n-> a\n    A!\n-> b\n    B!\n===\n"));
    // The choice is made before ShowMenu returns, so the flowchart must be ready to take the
    // answer by the time it calls the window.
    menu.autoChoice = 1;
    say.autoNext = true;
    flowchart.ExecuteBlock("A");
    EXPECT_EQ(say.Texts(), Strings{"B!"});
    EXPECT_FALSE(flowchart.HasExecutingBlocks());
}

TEST_F(FlowchartRun, MenuWithNoAvailableOptionIsSkipped) {
    LogCapture log;
    ASSERT_TRUE(Load("title: A\n---\n-> a <<if false>>\n-> b <<if 1 > 2>>\n後。\n===\n"));
    flowchart.ExecuteBlock("A");
    // A menu in which nothing can be chosen would hold the block forever. It is passed over with a
    // log entry and the line after it is said.
    EXPECT_EQ(menu.shown, 0);
    EXPECT_EQ(say.Texts(), Strings{"後。"});
    EXPECT_TRUE(log.Has({"no option available", "block 'A'"}));
}

TEST_F(FlowchartRun, IfElseFollowsVariablesTheGameSets) {
    ASSERT_TRUE(Load("title: A\n---\n"
                     "<<declare $魚を釣った = false>>\n"
                     "<<declare $count = 0>>\n"
                     "<<if $魚を釣った and $count >= 2>>\n"
                     "  both\n"
                     "<<elseif $魚を釣った>>\n"
                     "  fish\n"
                     "<<else>>\n"
                     "  none\n"
                     "<<endif>>\n"
                     "===\n"));
    say.autoNext = true;
    struct Case {
        bool fish;
        int count;
        const char* said;
    };
    // With fish false the count of 5 does not matter and "none" is said. With fish true, a count
    // of 1 fails the first condition and falls to the elseif, while 2 just meets >= 2.
    for (Case c : {Case{false, 5, "none"}, Case{true, 1, "fish"}, Case{true, 2, "both"}}) {
        say.lines.clear();
        // The game may name a variable without the "$", as here, or with it, as in the next call.
        // The values set here survive the declares at the top of the block.
        ASSERT_TRUE(flowchart.SetBooleanVariable("魚を釣った", c.fish));
        ASSERT_TRUE(flowchart.SetIntegerVariable("$count", c.count));
        // The same block may run again once it has finished, so one loaded flowchart serves all
        // three cases.
        flowchart.ExecuteBlock("A");
        EXPECT_EQ(say.Texts(), Strings{c.said}) << c.fish << " " << c.count;
    }
}

TEST_F(FlowchartRun, SetAssignsAndCountsAndKeepsTypes) {
    LogCapture log;
    // $n goes 10, 20, 25, 23.5, so $b becomes true. The last two sets have the wrong type: they
    // are logged and skipped, and $b and $s keep their values.
    ASSERT_TRUE(Load("title: A\n---\n"
                     "<<declare $n = 10>>\n"
                     "<<declare $s = \"\">>\n"
                     "<<declare $b = false>>\n"
                     "<<set $n to $n * 2>>\n"
                     "<<set $n += 5>>\n"
                     "<<set $n -= 1.5>>\n"
                     "<<set $s = \"村\" + \"長\">>\n"
                     "<<set $b to $n > 20>>\n"
                     "<<set $b to 1>>\n"
                     "<<set $s += 1>>\n"
                     "{$n} {$s} {$b}\n"
                     "===\n"));
    say.autoNext = true;
    flowchart.ExecuteBlock("A");
    EXPECT_EQ(say.Texts(), Strings{"23.5 村長 true"});
    EXPECT_TRUE(log.Has({"$b is a bool, not a number", "test.yarn:11"}));
    EXPECT_TRUE(log.Has({"+= and -= need a number", "test.yarn:12"}));
    // The stored number keeps its fraction; only the integer getter rounds 23.5 to 24.
    EXPECT_EQ(flowchart.GetIntegerVariable("n"), 24); // nearest
    EXPECT_DOUBLE_EQ(flowchart.GetNumberVariable("n"), 23.5);
}

TEST_F(FlowchartRun, JumpEndsTheBlockAndClearsTheDetourStack) {
    ASSERT_TRUE(Load("title: A\n---\n<<detour B>>\nA after detour\n===\n"
                     "title: B\n---\nin B\n<<jump C>>\nB after jump\n===\n"
                     "title: C\n---\nin C\n===\n"));
    say.autoNext = true;
    flowchart.ExecuteBlock("A");
    // The jump from B drops the rest of B and also the rest of A, which was waiting for the detour
    // to come back.
    EXPECT_EQ(say.Texts(), (Strings{"in B", "in C"}));
    // The blocks left behind finish innermost first, and both do so before C starts.
    EXPECT_EQ(events, (Strings{"+A", "+B", "-B", "-A", "+C", "-C"}));
    // The selected block remains the last one started, even after it has finished.
    EXPECT_EQ(flowchart.SelectedBlock(), flowchart.FindBlock("C"));
    EXPECT_FALSE(flowchart.HasExecutingBlocks());
}

TEST_F(FlowchartRun, NestedDetoursReturnToTheirCallers) {
    ASSERT_TRUE(Load("title: A\n---\nA1\n<<detour B>>\nA2\n===\n"
                     "title: B\n---\nB1\n<<detour C>>\nB2\n<<return>>\nB3\n===\n"
                     "title: C\n---\nC1\n===\n"));
    flowchart.ExecuteBlock("A");
    say.Next();
    EXPECT_EQ(say.Texts().back(), "B1");
    say.Next();
    EXPECT_EQ(say.Texts().back(), "C1");
    // A block waiting for its detour still counts as executing, so all three are executing while
    // C's line is on screen.
    EXPECT_TRUE(flowchart.IsExecuting("A"));
    EXPECT_TRUE(flowchart.IsExecuting("B"));
    EXPECT_TRUE(flowchart.IsExecuting("C"));
    EXPECT_EQ(flowchart.SelectedBlock()->title, "C");
    // C returns by reaching its end, which brings up B2; the next answer meets <<return>> in B and
    // brings up A2.
    say.Next();
    say.Next();
    EXPECT_FALSE(flowchart.IsExecuting("C"));
    say.Next();
    // B3 is missing because it stands after the <<return>>.
    EXPECT_EQ(say.Texts(), (Strings{"A1", "B1", "C1", "B2", "A2"}));
    EXPECT_EQ(events, (Strings{"+A", "+B", "+C", "-C", "-B", "-A"}));
    EXPECT_FALSE(flowchart.HasExecutingBlocks());
    EXPECT_EQ(flowchart.VisitCount("B"), 1);
}

TEST_F(FlowchartRun, StopEndsTheWholeDialogue) {
    ASSERT_TRUE(Load("title: A\n---\n<<detour B>>\nA after\n===\n"
                     "title: B\n---\n<<if true>>\n  <<stop>>\n<<endif>>\nB after\n===\n"));
    flowchart.ExecuteBlock("A");
    EXPECT_TRUE(say.lines.empty());
    // The stop sits in an if inside a detour and still ends every level. Each block gets its
    // finish event, the inner one first.
    EXPECT_EQ(events, (Strings{"+A", "+B", "-B", "-A"}));
    EXPECT_FALSE(flowchart.HasExecutingBlocks());
}

TEST_F(FlowchartRun, ReturnOutsideADetourEndsTheDialogue) {
    ASSERT_TRUE(Load("title: A\n---\n<<return>>\nnever\n===\n"));
    flowchart.ExecuteBlock("A");
    // With no caller to go back to, <<return>> ends the block where it stands, so the line after
    // it is not said.
    EXPECT_TRUE(say.lines.empty());
    EXPECT_FALSE(flowchart.HasExecutingBlocks());
}

TEST_F(FlowchartRun, FinishedListenerOfTheLastBlockSeesNothingExecuting) {
    ASSERT_TRUE(Load("title: A\n---\n<<jump B>>\n===\ntitle: B\n---\n===\n"));
    std::vector<bool> executing;
    // The state is read from inside the listener because that is the moment that matters: a
    // listener may ask there whether the conversation is over. Leaving A for B must still read as
    // executing.
    flowchart.AddBlockFinishedListener(
        [&](const Block&) { executing.push_back(flowchart.HasExecutingBlocks()); });
    flowchart.ExecuteBlock("A");
    EXPECT_EQ(executing, (std::vector<bool>{true, false})); // A left by a jump, then the end of B
}

TEST_F(FlowchartRun, UnknownCommandLogsAndTheBlockGoesOn) {
    LogCapture log;
    ASSERT_TRUE(Load("title: 木を調べる\n---\n<<木を切る>>\n続き。\n===\n"));
    flowchart.ExecuteBlock("木を調べる");
    EXPECT_TRUE(log.Has({"block '木を調べる'", "no operation named '木を切る'"}));
    EXPECT_TRUE(log.Has({"test.yarn:3"}));
    // An unknown command counts as done at once; waiting for it would hold the dialogue forever.
    EXPECT_EQ(say.Texts(), Strings{"続き。"});
}

TEST_F(FlowchartRun, CommandsGetTheirArguments) {
    ASSERT_TRUE(Load("title: A\n---\n<<declare $n = 2>>\n"
                     "<<CompleteQuest 魚を渡した>>\n"
                     "<<GetItem \"金の 彫像\" {$n + 1}>>\n"
                     "<<JumpPlayer>>\n"
                     "===\n"));
    std::vector<Strings> calls;
    // name is captured by value because the commands run after the loop, when its variable no
    // longer exists.
    for (auto name : {"CompleteQuest", "GetItem", "JumpPlayer"})
        flowchart.AddCommand(name, [&calls, name](const Strings& args) {
            Strings c{name};
            c.insert(c.end(), args.begin(), args.end());
            calls.push_back(c);
        });
    flowchart.ExecuteBlock("A");
    // Quotes keep "金の 彫像" together as one argument, {$n + 1} arrives as the text "3", and a
    // command without arguments gets an empty list.
    EXPECT_EQ(calls, (std::vector<Strings>{
                         {"CompleteQuest", "魚を渡した"}, {"GetItem", "金の 彫像", "3"}, {"JumpPlayer"}}));
}

TEST_F(FlowchartRun, AwaitableCommandHoldsTheBlockUntilDone) {
    ASSERT_TRUE(Load("title: A\n---\n<<MoveVillager 3>>\n着いた。\n===\n"));
    std::function<void()> done;
    Strings got;
    flowchart.AddAsyncCommand("MoveVillager", [&](const Strings& args, std::function<void()> d) {
        got = args;
        // The command returns without calling d, so the block waits until the test does.
        done = std::move(d);
    });
    flowchart.ExecuteBlock("A");
    EXPECT_EQ(got, Strings{"3"});
    EXPECT_TRUE(say.lines.empty());
    EXPECT_TRUE(flowchart.HasExecutingBlocks());
    // The copy allows a second call of a callback already used; it must not carry the block on
    // again.
    auto copy = done;
    done(); // a later frame: the walk is over
    EXPECT_EQ(say.Texts(), Strings{"着いた。"});
    copy(); // twice: nothing more
    EXPECT_EQ(say.lines.size(), 1u);
}

TEST_F(FlowchartRun, CallbacksAfterAStopOrTheFlowchartsEndDoNothing) {
    std::function<void()> done;
    {
        // The inner scope destroys this flowchart while its command is still pending, which leaves
        // done as the only thing that outlives it.
        Flowchart local("Local");
        ASSERT_TRUE(local.Load("title: A\n---\n<<Walk>>\nx\n===\n", "a.yarn"));
        // Commands may be registered after loading, since their names are looked up when the block
        // runs.
        local.AddAsyncCommand("Walk", [&](const Strings&, std::function<void()> d) { done = std::move(d); });
        local.ExecuteBlock("A");
        ASSERT_TRUE(local.HasExecutingBlocks());
    }
    done(); // the scene and its flowchart are gone; must not touch them

    ASSERT_TRUE(Load("title: A\n---\nline\nnot reached\n===\n"));
    flowchart.ExecuteBlock("A");
    // Taken before the stop, as a window might still hold it afterwards.
    auto next = say.pending;
    flowchart.StopAllBlocks();
    EXPECT_FALSE(flowchart.HasExecutingBlocks());
    next();
    EXPECT_EQ(say.lines.size(), 1u);
    // StopAllBlocks also sends the finish event, so each start in the list has its end.
    EXPECT_EQ(events, (Strings{"+A", "-A"}));
}

TEST_F(FlowchartRun, ExecuteRefusesMissingAndRunningBlocks) {
    LogCapture log;
    ASSERT_TRUE(Load("title: A\n---\nwait here\n===\ntitle: B\n---\nother\n===\n"));
    EXPECT_FALSE(flowchart.ExecuteBlock("Z"));
    EXPECT_TRUE(log.Has({"no block named 'Z'"}));
    EXPECT_FALSE(flowchart.HasExecutingBlocks());
    // A refused start selects nothing.
    EXPECT_EQ(flowchart.SelectedBlock(), nullptr);

    EXPECT_TRUE(flowchart.ExecuteBlock("A"));
    EXPECT_FALSE(flowchart.ExecuteBlock("A"));
    EXPECT_TRUE(log.Has({"'A' is already executing"}));
    // The refused second start did not say the line again.
    EXPECT_EQ(say.lines.size(), 1u);

    // Another block may run beside it.
    EXPECT_TRUE(flowchart.ExecuteBlock("B"));
    EXPECT_EQ(flowchart.SelectedBlock()->title, "B");
    // FakeSay holds a single callback, and B's line replaced A's, so this answer reaches B and A
    // goes on waiting.
    say.Next(); // answers B
    EXPECT_TRUE(flowchart.IsExecuting("A"));
    EXPECT_FALSE(flowchart.IsExecuting("B"));
}

TEST_F(FlowchartRun, LineConditionsAndInterpolation) {
    ASSERT_TRUE(Load("title: A\n---\n<<declare $gold = 3>>\n<<declare $name = \"ハル\">>\n"
                     "{$name}: {$gold}ゴールド <<if $gold > 0>>\n"
                     "無一文 <<if $gold == 0>>\n"
                     "{$gold / 2}\n"
                     "===\n"));
    say.autoNext = true;
    flowchart.ExecuteBlock("A");
    // A line whose condition is false is skipped without a wait, and the condition itself is not
    // part of the text. 3 / 2 keeps its fraction when written into the line.
    EXPECT_EQ(say.Texts(), (Strings{"ハル: 3ゴールド", "1.5"}));
}

TEST_F(FlowchartRun, EvaluationFaultsAreLoggedWithBlockAndLine) {
    LogCapture log;
    ASSERT_TRUE(Load("title: A\n---\n<<declare $n = 0>>\n"
                     "<<if 1 / $n > 0>>\n  no\n<<else>>\n  no either\n<<endif>>\n"
                     "{ $n + \"x\" }\n"
                     "<<if $n>>\n  no\n<<endif>>\n"
                     "after\n===\n"));
    say.autoNext = true;
    flowchart.ExecuteBlock("A");
    // A condition that fails or is not a bool skips the whole if, its else branch included, and a
    // line whose interpolation fails is not said. The block then goes on.
    EXPECT_EQ(say.Texts(), Strings{"after"});
    EXPECT_TRUE(log.Has({"block 'A' (test.yarn:4)", "division by zero"}));
    EXPECT_TRUE(log.Has({"test.yarn:9", "cannot take number and string"}));
    EXPECT_TRUE(log.Has({"test.yarn:10", "not a bool"}));
}

TEST_F(FlowchartRun, VisitedCountsFinishedBlocks) {
    ASSERT_TRUE(Load("title: A\n---\n<<if visited(\"A\")>>\n  again {visited_count(\"A\")}\n<<else>>\n  "
                     "first\n<<endif>>\n===\n"));
    say.autoNext = true;
    flowchart.ExecuteBlock("A");
    flowchart.ExecuteBlock("A");
    flowchart.ExecuteBlock("A");
    // A visit is counted when the block finishes, so a block does not count the run it is in: the
    // three runs see 0, 1 and 2.
    EXPECT_EQ(say.Texts(), (Strings{"first", "again 1", "again 2"}));
}

TEST_F(FlowchartRun, RegisteredFunctionsAreCalled) {
    ASSERT_TRUE(Load("title: A\n---\n<<if HasItem(\"オノ\")>>\n  持っている\n<<endif>>\n===\n"));
    // The script loaded before this function was known, so function names are looked up only on
    // evaluation. The lambda reads a[0] and needs at least one argument.
    flowchart.AddFunction("HasItem",
                          [](const std::vector<Value>& a) { return Value(a[0].AsString() == "オノ"); });
    say.autoNext = true;
    flowchart.ExecuteBlock("A");
    EXPECT_EQ(say.Texts(), Strings{"持っている"});
}

TEST_F(FlowchartRun, EndlessLoopWithoutWaitingIsStopped) {
    LogCapture log;
    ASSERT_TRUE(Load("title: A\n---\n<<jump A>>\n===\n"));
    // The jump never reaches anything that waits, so without a limit this call would not return.
    // The counting loop above jumps 20000 times and is allowed, because it says a line on each
    // round.
    flowchart.ExecuteBlock("A");
    EXPECT_FALSE(flowchart.HasExecutingBlocks());
    EXPECT_TRUE(log.Has({"block 'A'", "endless loop"}));
}

TEST_F(FlowchartRun, RunawayDetourRecursionIsStopped) {
    LogCapture log;
    ASSERT_TRUE(Load("title: A\n---\n<<detour A>>\n===\n"));
    // Every detour keeps its caller waiting to be resumed, so a block that detours to itself would
    // pile up callers without end. All of them are dropped when the limit is met.
    flowchart.ExecuteBlock("A");
    EXPECT_FALSE(flowchart.HasExecutingBlocks());
    EXPECT_TRUE(log.Has({"detours nested deeper than 64"}));
}

TEST_F(FlowchartRun, MissingWindowsDoNotHoldTheDialogue) {
    LogCapture log;
    // With no handler there is nobody to answer, so the line and the menu are logged and passed
    // over, and the block still reaches its command.
    flowchart.SetSayHandler(nullptr);
    flowchart.SetMenuHandler(nullptr);
    ASSERT_TRUE(Load("title: A\n---\nline\n-> a\n<<Done>>\n===\n"));
    bool done = false;
    flowchart.AddCommand("Done", [&](const Strings&) { done = true; });
    flowchart.ExecuteBlock("A");
    EXPECT_TRUE(done);
    EXPECT_FALSE(flowchart.HasExecutingBlocks());
    EXPECT_TRUE(log.Has({"no say dialog"}));
    EXPECT_TRUE(log.Has({"no menu dialog"}));
}

// The way the stage base ends a conversation: nothing executing any more.
TEST_F(FlowchartRun, ConversationThroughAMenuIntoAnotherBlock) {
    ASSERT_TRUE(Load("title: 村長と話す\n---\n"
                     "村長: 手伝ってくれるか？\n"
                     "-> はい\n    <<jump 村長 はい>>\n"
                     "-> いいえ\n    村長: 残念じゃ。\n"
                     "===\n"
                     "title: 村長 はい\n---\n<<CompleteQuest 魚クエストを受けた>>\n村長: 頼んだぞ。\n===\n"));
    Strings quests;
    flowchart.AddCommand("CompleteQuest", [&](const Strings& a) { quests.push_back(a.at(0)); });
    flowchart.ExecuteBlock("村長と話す");
    say.Next();
    ASSERT_EQ(menu.shown, 1);
    EXPECT_TRUE(flowchart.HasExecutingBlocks());
    // This one call leaves the first block, enters the next, runs its command and returns with the
    // new line waiting.
    menu.choose(0);
    EXPECT_EQ(quests, Strings{"魚クエストを受けた"});
    EXPECT_EQ(flowchart.SelectedBlock()->title, "村長 はい");
    EXPECT_TRUE(flowchart.HasExecutingBlocks());
    say.Next();
    EXPECT_FALSE(flowchart.HasExecutingBlocks());
}

// Options run inside their block, so a block with jump targets that takes none of them still ends
// the conversation: "nothing executing" is the whole end test.
TEST_F(FlowchartRun, OptionWithoutJumpEndsTheConversationThoughTheBlockHasConnections) {
    ASSERT_TRUE(Load("title: 村長と話す\n---\n"
                     "-> はい\n    <<jump 村長 はい>>\n"
                     "-> いいえ\n    村長: 残念じゃ。\n"
                     "===\n"
                     "title: 村長 はい\n---\n===\n"));
    flowchart.ExecuteBlock("村長と話す");
    menu.choose(1);
    say.Next();
    EXPECT_FALSE(flowchart.HasExecutingBlocks());
    // Without a jump the selection stays on the first block.
    EXPECT_EQ(flowchart.SelectedBlock()->title, "村長と話す");
    // Connections come from the script's text, so the jump counts although this run did not take
    // it.
    EXPECT_EQ(flowchart.GetConnectedBlocks("村長と話す").size(), 1u);
}

TEST(FlowchartLifetime, DestroyedByAnOperationItCalled) {
    // A scene switch started from a dialogue can unload the flowchart while it runs.
    auto f = std::make_unique<Flowchart>();
    testing::FakeSay say;
    f->SetSayHandler(&say);
    ASSERT_TRUE(f->Load("title: A\n---\n<<Leave>>\nnever said\n===\n", "a.yarn"));
    int finished = 0;
    f->AddBlockFinishedListener([&](const Block&) { ++finished; });
    // This deletes the flowchart while its own ExecuteBlock is still on the call stack. After a
    // command returns, the run must find out whether its flowchart still exists before it touches
    // any member.
    f->AddCommand("Leave", [&](const Strings&) { f.reset(); });
    f->ExecuteBlock("A");
    EXPECT_EQ(f, nullptr);
    EXPECT_TRUE(say.lines.empty());
    // Destruction sends no finish events, unlike StopAllBlocks.
    EXPECT_EQ(finished, 0);
}

TEST(FlowchartBlocks, FindAndConnectedBlocks) {
    Flowchart f;
    ASSERT_TRUE(f.Load("title: A\n---\n-> x\n    <<jump B>>\n-> y\n    <<detour C>>\n<<jump B>>\n===\n"
                       "title: B\n---\n===\ntitle: C\n---\n===\n",
                       "a.yarn"));
    EXPECT_EQ(f.FindBlock("Z"), nullptr);
    ASSERT_NE(f.FindBlock("A"), nullptr);
    auto connected = f.GetConnectedBlocks("A");
    // B is the target of two jumps but is listed once. Detours count as well as jumps, also those
    // inside options, and the order is that of first appearance.
    ASSERT_EQ(connected.size(), 2u);
    EXPECT_EQ(connected[0], f.FindBlock("B"));
    EXPECT_EQ(connected[1], f.FindBlock("C"));
    EXPECT_TRUE(f.GetConnectedBlocks("B").empty());
    // An unknown block gives an empty list, the same answer as for a block that leads nowhere.
    EXPECT_TRUE(f.GetConnectedBlocks("Z").empty());
    EXPECT_EQ(f.Blocks().size(), 3u);
}

TEST(FlowchartVariables, GameAccessByName) {
    LogCapture log;
    Flowchart f("Village");
    ASSERT_TRUE(
        f.Load("title: A\n---\n<<declare $オノを手に入れた = false>>\n<<declare $かくれんぼ残り人数 = 3>>\n"
               "<<declare $who = \"x\">>\n===\n",
               "v.yarn"));
    EXPECT_FALSE(f.GetBooleanVariable("オノを手に入れた"));
    EXPECT_TRUE(f.SetBooleanVariable("オノを手に入れた", true));
    EXPECT_TRUE(f.GetBooleanVariable("$オノを手に入れた"));
    EXPECT_EQ(f.GetIntegerVariable("かくれんぼ残り人数"), 3);
    // 3 - 4 gives -1: the value is stored as it is and not held at zero.
    EXPECT_TRUE(f.SetIntegerVariable("かくれんぼ残り人数", f.GetIntegerVariable("かくれんぼ残り人数") - 4));
    EXPECT_EQ(f.GetIntegerVariable("かくれんぼ残り人数"), -1);
    EXPECT_TRUE(f.SetStringVariable("who", "ミナ"));
    EXPECT_EQ(f.GetStringVariable("who"), "ミナ");

    // A name the flowchart lacks changes nothing and says so.
    EXPECT_FALSE(f.SetBooleanVariable("木を切った", true));
    // A failed set does not create the variable, so a mistyped name cannot turn into a new one.
    EXPECT_FALSE(f.HasVariable("木を切った"));
    EXPECT_TRUE(log.Has({"Flowchart 'Village'", "no variable named '木を切った'"}));
    // Reading a missing variable gives the type's default, here false.
    EXPECT_FALSE(f.GetBooleanVariable("木を切った"));
    // The wrong type too.
    EXPECT_FALSE(f.SetBooleanVariable("かくれんぼ残り人数", true));
    EXPECT_EQ(f.GetIntegerVariable("かくれんぼ残り人数"), -1);
    EXPECT_TRUE(log.Has({"'かくれんぼ残り人数' is a number, not a bool"}));
    // This variable is true at this point, yet reads as 0 and not 1: a getter of the wrong type
    // gives the default and converts nothing.
    EXPECT_EQ(f.GetIntegerVariable("オノを手に入れた"), 0);
}

TEST(FlowchartLoad, ReloadStartsOverAndFailureLeavesNothing) {
    LogCapture log;
    Flowchart f;
    ASSERT_TRUE(f.Load("title: A\n---\n<<declare $n = 1>>\n===\n", "a.yarn"));
    f.SetIntegerVariable("n", 5);
    ASSERT_TRUE(f.Load("title: A\n---\n<<declare $n = 1>>\n===\n", "a.yarn"));
    // Loading again puts the variable back to its declared value; the 5 set by the game is lost.
    EXPECT_EQ(f.GetIntegerVariable("n"), 1);

    EXPECT_FALSE(f.Load("title: A\n---\n<<jump B>>\n===\n", "bad.yarn"));
    // Jump targets are checked on loading, so a wrong title shows up before any block runs. The
    // jump is the third line, after the title and "---".
    EXPECT_EQ(f.LoadErrors(), Strings{"bad.yarn:3: no node titled 'B'"});
    EXPECT_TRUE(log.Has({"bad.yarn:3: no node titled 'B'"}));
    // A failed load keeps neither the blocks and variables of the script loaded before nor the
    // blocks of the bad one.
    EXPECT_EQ(f.FindBlock("A"), nullptr);
    EXPECT_FALSE(f.HasVariable("n"));

    EXPECT_FALSE(f.LoadFile("/nonexistent/Village.yarn"));
    EXPECT_TRUE(log.Has({"/nonexistent/Village.yarn: cannot be read"}));
}

} // namespace
} // namespace qh::dialogue
