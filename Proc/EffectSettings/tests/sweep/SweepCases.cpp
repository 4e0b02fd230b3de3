/*
 * Gathers every family file's rows into one shared list and gives callers a copy sorted by class
 * id.
 */
#include "SweepCases.h"

#include <algorithm>
#include <iterator>

namespace Sweep {

namespace {

std::vector<Case>& Rows()
{
    // Built on its first call, so AddCases works from any file's static initialisation, whatever
    // order the files run in.
    static std::vector<Case> rows;
    return rows;
}

} // namespace

bool AddCases(std::vector<Case> cases)
{
    std::move(cases.begin(), cases.end(), std::back_inserter(Rows()));
    return true;
}

std::vector<Case> AllCases()
{
    std::vector<Case> rows = Rows();
    std::sort(rows.begin(), rows.end(), [](const Case& a, const Case& b) { return a.classId < b.classId; });
    return rows;
}

} // namespace Sweep
