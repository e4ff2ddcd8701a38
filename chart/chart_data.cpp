#include "chart/chart_data.h"

#include <algorithm>

#include "chart/chart_summary.h"
#include "experiment/fluctuation.h"
#include "platform/runtime/number_text.h"

namespace chart {

namespace {

// Rows in one part: a few hundred kilobytes where each row is read from the tosses around it,
// fewer where each one beyond kEveryTossUpTo is drawn anew from its own checkpoint.
constexpr int kRowsPerPart = 4096;
constexpr int kSparseRowsPerPart = 64;

// Rows at the multiples of `step` beyond kEveryTossUpTo, up to `last`, and `last`.
std::int64_t SparseRows(std::int32_t last, std::int64_t step) {
  const std::int64_t multiples = last / step - kEveryTossUpTo / step;
  return multiples + (last % step != 0 ? 1 : 0);
}

}  // namespace

std::int64_t DataRows::Count() const {
  if (last <= kEveryTossUpTo) return std::max(last, 0);
  return kEveryTossUpTo + SparseRows(last, step);
}

std::int32_t DataRows::After(std::int32_t toss) const {
  if (toss >= last) return 0;
  if (toss < kEveryTossUpTo || step == 1) return toss + 1;
  const std::int64_t multiple = (toss / step + 1) * std::int64_t{step};
  return static_cast<std::int32_t>(std::min<std::int64_t>(multiple, last));
}

DataRows PlanDataRows(std::int32_t last) {
  DataRows rows{last, 1};
  if (last <= kMostDataRows) return rows;
  while (kEveryTossUpTo + SparseRows(last, rows.step) > kMostDataRows) rows.step *= 10;
  return rows;
}

DataFile::DataFile(const experiment::TossRecord& record, std::string decimalSeparator)
    : decimal_(std::move(decimalSeparator)), field_(decimal_ == "," ? ";" : ","), rows_(PlanDataRows(record.Done())) {
  record_.CopyFrom(record);
}

std::string ExportFileName(std::int32_t tosses, const std::string& extension) {
  return "intervalle-de-fluctuation-" + platform::IntToStr(tosses) + "-lancers." + extension;
}

std::string DataFile::SuggestedName(std::int32_t tosses) {
  return ExportFileName(tosses, "csv");
}

bool DataFile::NextPart(std::string& part) {
  if (!headerDone_) {
    part += "\xEF\xBB\xBF";  // the byte-order mark: a spreadsheet then reads the accents right
    part += "Lancer";
    for (int coin = 1; coin <= experiment::kCoins; ++coin) part += field_ + "PILE pièce " + platform::IntToStr(coin);
    part += field_ + "Borne basse (%)" + field_ + "Borne haute (%)" + field_ + "Pièces dans l'intervalle\r\n";
    headerDone_ = true;
    next_ = rows_.After(0);
  }
  for (int written = 0; next_ != 0; ++written) {
    if (written == kRowsPerPart || (written == kSparseRowsPerPart && next_ > kEveryTossUpTo)) return true;
    AppendRow(part, next_);
    next_ = rows_.After(next_);
  }
  return false;
}

void DataFile::AppendRow(std::string& text, std::int32_t toss) const {
  const experiment::PileCounts counts = experiment::CoinCountsAfter(record_, toss);
  const BoundTexts bounds = IntervalBoundTexts(toss, decimal_);
  text += platform::IntToStr(toss);
  for (const std::int32_t count : counts) text.append(field_).append(platform::IntToStr(count));
  text.append(field_).append(bounds.lower).append(field_).append(bounds.upper);
  text.append(field_).append(platform::IntToStr(experiment::CoinsWithin(counts, toss)));
  text += "\r\n";
}

}  // namespace chart
