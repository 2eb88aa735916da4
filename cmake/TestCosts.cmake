# Read by CTest (tests/ and tests/e2e/ include it after their discovered tests). The longest tests start
# first, so that on a machine of two or four cores the last minute is not one test running alone. CTest
# learns the times after a first run (Testing/Temporary/CTestCostData.txt); a fresh build folder has only
# this list. A name no longer here is ignored, and only loses its head start.
set_tests_properties(
  LongPlayTest.UpdateListsPlayAnHourExactlyAsTheTreeWalk
  PROPERTIES COST 60)
set_tests_properties(
  e2e.MainWindow.PlayAndClose e2e.Daily.Screenshots BoxFrequencyTest.DropsFollowTheTableWeights
  e2e.Rewards.Screenshots
  PROPERTIES COST 15)
set_tests_properties(
  KillTest.RandomKillsNeverCorruptTheSaveNorLoseAFlushedValue e2e.MainScreen.Screenshots
  AutoPlayTest.ASeededGreedyRunRepeatsItsReportExactlyAndReachesTheEarlyMilestones
  e2e.RunEdges.ScreenshotLast e2e.Daily.RewardBoxAfterThreeHours
  PROPERTIES COST 6)
