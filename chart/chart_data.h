#pragma once

#include <cstdint>
#include <string>

#include "experiment/toss_record.h"

namespace chart {

// The chart's data as a file a spreadsheet opens with a double click: a header, then a row per
// toss with the toss number, each coin's number of PILE as its curve counts them, the
// fluctuation interval's two bounds in percent as the chart's texts write them, and how many
// coins lie inside.

// A spreadsheet holds 1,048,576 rows: the header and 1,048,575 rows of data.
inline constexpr std::int64_t kMostDataRows = 1'048'575;
// The tosses that always get a row of their own.
inline constexpr std::int32_t kEveryTossUpTo = 1'000'000;

// Which tosses of a run of `last` tosses get a row: every toss up to kEveryTossUpTo, then the
// multiples of `step`, the smallest power of ten that keeps the rows within kMostDataRows, and
// the last toss always.
struct DataRows {
  std::int32_t last = 0;
  std::int32_t step = 1;

  std::int64_t Count() const;
  // The next toss after `toss` that gets a row; 0 after the last.
  std::int32_t After(std::int32_t toss) const;
};
DataRows PlanDataRows(std::int32_t last);

// The file's text, part by part, of the tosses `record` holds (copied when the file is made:
// a run started meanwhile changes nothing of it). Numbers are written with `decimalSeparator`;
// the fields are separated by ";" where the decimal separator is ",", and by "," elsewhere. The
// text is UTF-8 behind its byte-order mark, lines end with CR LF.
// The name a file taken out of a run of `tosses` tosses is offered under, with its extension:
// "intervalle-de-fluctuation-100-lancers.png".
std::string ExportFileName(std::int32_t tosses, const std::string& extension);

class DataFile {
 public:
  DataFile(const experiment::TossRecord& record, std::string decimalSeparator);

  // Appends the next part (the header and a few thousand rows at most) to `part`; false once
  // the last row is written.
  bool NextPart(std::string& part);

  // The name the file is offered under: "intervalle-de-fluctuation-100-lancers.csv".
  static std::string SuggestedName(std::int32_t tosses);

 private:
  void AppendRow(std::string& text, std::int32_t toss) const;

  experiment::TossRecord record_;
  std::string decimal_;
  std::string field_;
  DataRows rows_;
  std::int32_t next_ = 0;  // the next toss to write; 0 before the header
  bool headerDone_ = false;
};

}  // namespace chart
