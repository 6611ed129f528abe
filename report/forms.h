// The forms of a report, each written whole into a string from the run's
// data: text (the program's own results table, LF line ends), CSV (RFC
// 4180, CR LF records) and JSON (one document). Numbers of CSV and JSON are
// at full precision in the report's units.
#pragma once

#include "report/csv_form.h"
#include "report/json_form.h"
#include "report/text_form.h"
