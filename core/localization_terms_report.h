// The terms of the battle report (see core/localization_terms.h).
#pragma once

// Feeds the battle report's terms, row by row, to the macro passed as TERM, each as an identifier
// with its text key. Section headings and the lines under them are separate terms, such as
// ReportTowers and ReportTowerLine, and there are separate terms for a section with nothing to
// list, ReportNoTowers and ReportNoLeaks. The rows have no separators, so the TERM macro must
// bring the comma or semicolon its use needs.
#define TD_REPORT_TERMS(TERM)                                                                                \
    TERM(ReportButton, "Report/Button")                                                                      \
    TERM(ReportTitle, "Report/Title")                                                                        \
    TERM(ReportTowers, "Report/Towers")                                                                      \
    TERM(ReportTowerLine, "Report/TowerLine")                                                                \
    TERM(ReportMoreTowers, "Report/MoreTowers")                                                              \
    TERM(ReportNoTowers, "Report/NoTowers")                                                                  \
    TERM(ReportAirSupport, "Report/AirSupport")                                                              \
    TERM(ReportLeaks, "Report/Leaks")                                                                        \
    TERM(ReportLeakLine, "Report/LeakLine")                                                                  \
    TERM(ReportNoLeaks, "Report/NoLeaks")                                                                    \
    TERM(ReportSpent, "Report/Spent")                                                                        \
    TERM(ReportSpentLine, "Report/SpentLine")
