/*
 * Checks the flight collection: filing by date and departure time, CSV export and import, editing,
 * joining two legs, and the rules for field values. Entries are built by flightOf, and csvLineOf
 * lets a Logbook write a single line, so that import texts can be put together from the header and
 * such lines. The export follows key order, not the order of adding. Several flights may share a
 * date and departure time, so tests use the key that add or replace returns where the plain one
 * would be ambiguous.
 */
#include "Logbook.h"
#include "logbookTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Some titles contain a line feed inside their quotes, while the line itself ends in CR LF. Tests
// cut the header off by its length, so it must equal the exported one exactly.
const std::string kLogbookHeader =
    "\"Date\",\"Aircraft Model\",\"Registration\",\"Departure Place\",\"Departure Time\n(UTC)\",\"Arrival "
    "Place\",\"Arrival Time\n(UTC)\",\"Total Time\",\"Total Time\n(decimal)\",\"#Landings\",\"Remarks\"\r\n";

LogbookEntry flightOf(const std::string& date, const std::string& departure, const std::string& arrival,
                      const std::string& registration = "D-EXYZ") {
  LogbookEntry entry;
  entry[FIELD_DATE] = date;
  entry[FIELD_AIRCRAFT] = "C172";
  entry[FIELD_REGISTRATION] = registration;
  entry[FIELD_DEPARTURE_PLACE] = "EDAA";
  entry[FIELD_DEPARTURE_TIME] = departure;
  entry[FIELD_ARRIVAL_PLACE] = "EDBB";
  entry[FIELD_ARRIVAL_TIME] = arrival;
  entry[FIELD_LANDINGS] = "1";
  // Needs both times, so it comes after they have been set.
  recalculateTotalTime(entry);
  return entry;
}

std::string csvLineOf(const LogbookEntry& entry) {
  Logbook one;
  one.add(entry);
  // The line keeps its own line end, which allows lines to be joined directly.
  return one.exportCSV().substr(kLogbookHeader.size());
}

std::vector<LogbookEntry> flightsOf(const Logbook& book) {
  // Leaves the keys out, so flights sharing a date and time can be compared without knowing how
  // their keys were made distinct.
  std::vector<LogbookEntry> flights;
  for (const auto& filed : book.entries()) flights.push_back(filed.second);
  return flights;
}

}  // namespace

TEST(Logbook, EmptyLogbookIsTheHeaderLine) { EXPECT_EQ(Logbook().exportCSV(), kLogbookHeader); }

TEST(Logbook, CsvRoundTripKeepsQuotesCommasAndLineEnds) {
  Logbook book;
  LogbookEntry odd = flightOf("2023-05-01", "14:03:27", "15:00:00");
  odd[FIELD_REMARKS] = "said \"hi\", then\r\nleft";
  odd[FIELD_DEPARTURE_PLACE] = "EDAA\nSomewhere, Field";
  book.add(odd);
  book.add(flightOf("2023-04-30", "09:00:00", "10:00:00"));

  const std::string text = book.exportCSV();
  EXPECT_NE(text.find("\"said \"\"hi\"\", then\r\nleft\"\r\n"), std::string::npos);
  // Twelve characters are the ten of the date and its two quotes. This flight was added second but
  // is exported first.
  EXPECT_EQ(text.substr(kLogbookHeader.size(), 12), "\"2023-04-30\"");  // in key order

  Logbook back;
  back.importCSV(text, false);
  EXPECT_EQ(back.entries(), book.entries());
  EXPECT_EQ(back.exportCSV(), text);
}

TEST(Logbook, ImportKeepsExistingFlightsAndReadsEveryLine) {
  Logbook book;
  LogbookEntry mine = flightOf("2023-05-01", "10:00:00", "11:00:00");
  mine[FIELD_REMARKS] = "mine";
  book.add(mine);
  LogbookEntry theirs = mine;
  theirs[FIELD_REMARKS] = "theirs";
  Logbook other;
  other.add(theirs);
  other.add(flightOf("2023-05-02", "10:00:00", "11:00:00"));
  const std::string text = other.exportCSV();

  // With true the import merges: the flight whose key is already present is skipped and the user's
  // remarks survive, so only the one of May 2 counts.
  EXPECT_EQ(book.importCSV(text, true).added, 1);
  ASSERT_EQ(book.entries().size(), 2u);
  EXPECT_EQ((*book.find("2023-05-0110:00:00"))[FIELD_REMARKS], "mine");

  book.importCSV(text, false);  // replace: emptied first
  EXPECT_EQ((*book.find("2023-05-0110:00:00"))[FIELD_REMARKS], "theirs");

  Logbook headerless;
  // The first line is taken as the header without looking at it, which costs a text without header
  // its first flight.
  headerless.importCSV(text.substr(kLogbookHeader.size()), false);  // the first flight is taken as header
  EXPECT_EQ(headerless.entries().size(), 1u);

  Logbook cut;
  const LogbookImport read = cut.importCSV(text.substr(0, text.size() - 2), false);  // last line without its line end
  EXPECT_EQ(read.added, 2);
  EXPECT_EQ(read.unreadable, 0);
  EXPECT_EQ(cut.exportCSV(), text);

  Logbook narrowHeader;
  narrowHeader.importCSV("a,b,c\n2023-01-01,x,y,z,w\n", false);  // a header of three fields
  ASSERT_EQ(narrowHeader.entries().size(), 1u);
  const LogbookEntry& first = narrowHeader.entries().begin()->second;
  // Fields are assigned by position, the third to the registration and the fifth to the departure
  // time.
  EXPECT_EQ(first[FIELD_REGISTRATION], "y");
  EXPECT_EQ(first[FIELD_DEPARTURE_TIME], "w");  // a flight is eleven fields, whatever the header
}

TEST(Logbook, FlightsOfOneDateAndDepartureTimeAreAllKept) {
  // With no departure time, date and time are the same for both flights.
  LogbookEntry morning = flightOf("2023-05-01", "", "");
  LogbookEntry evening = morning;
  evening[FIELD_REMARKS] = "evening";
  const std::string text = kLogbookHeader + csvLineOf(morning) + csvLineOf(evening) + csvLineOf(morning);

  Logbook book;
  EXPECT_EQ(book.importCSV(text, false).added, 3);
  EXPECT_EQ(flightsOf(book), (std::vector<LogbookEntry>{morning, evening, morning}));  // in the order read
  EXPECT_EQ(book.exportCSV(), text);

  // Importing the same text again with merge adds nothing; a flight of a new key is added.
  EXPECT_EQ(book.importCSV(text + csvLineOf(flightOf("2023-05-02", "", "")), true).added, 1);
  EXPECT_EQ(book.entries().size(), 4u);

  // An edit that gives a flight the date and time of another keeps both; one that keeps them leaves
  // the flight where it is.
  Logbook edited;
  const std::string first = edited.add(flightOf("2023-05-01", "10:00:00", "11:00:00"));
  const std::string second = edited.add(flightOf("2023-05-02", "10:00:00", "11:00:00"));
  LogbookEntry moved = flightOf("2023-05-01", "10:00:00", "12:00:00");
  // The new date and time are already taken by the first flight, so the edited one is filed under
  // a key of its own.
  const std::string movedTo = edited.replace(second, moved);
  EXPECT_NE(movedTo, first);
  moved[FIELD_REMARKS] = "remarked";
  // Only the remarks change here, so the key must stay, even though it is not the plain date and
  // time.
  EXPECT_EQ(edited.replace(movedTo, moved), movedTo);
  EXPECT_EQ(flightsOf(edited), (std::vector<LogbookEntry>{flightOf("2023-05-01", "10:00:00", "11:00:00"), moved}));

  // Merging the second of two such flights into the first keeps it in the first one's place.
  Logbook legs;
  const std::string a = legs.add(morning);
  const std::string b = legs.add(evening);
  ASSERT_TRUE(legs.merge(a, b));
  ASSERT_EQ(legs.entries().size(), 1u);
  // An empty remark adds no line break, unlike two filled ones, which are joined by one.
  EXPECT_EQ((*legs.find(a))[FIELD_REMARKS], "evening");
}

TEST(Logbook, LinesThatAreNoFlightAreCountedNeverHalfTaken) {
  const std::string flight = csvLineOf(flightOf("2023-05-01", "10:00:00", "11:00:00"));
  // Without the line end, further fields can be appended to the same line.
  const std::string body = flight.substr(0, flight.size() - 2);  // without its line end
  struct Case {
    const char* name;
    std::string lines;
    int added;
    // Empty fields past the eleventh are harmless, but text there makes the whole line unreadable.
    // An open quote swallows everything after it, including a complete flight, and counts as one
    // unreadable line. Blank lines count as nothing.
    int unreadable;
  } cases[] = {
      {"a twelfth field with text", body + ",\"more\"\r\n", 0, 1},
      {"text far beyond the fields", body + ",,,,x\r\n", 0, 1},
      {"empty fields after the eleventh", body + ",,,\r\n", 1, 0},
      {"blank lines", "\r\n" + flight + "\n\r\n", 1, 0},
      {"a quote left open takes the rest", flight + "\"2023-05-02\",\"C172\r\n" + flight, 1, 1},
      {"a header whose quote never closes", "", 0, 1},
  };
  for (const Case& c : cases) {
    Logbook book;
    // Empty lines mark the last case, where the header's quote never closes and so takes the
    // flight behind it as well.
    const std::string text = c.lines.empty() ? "\"Date\r\n" + flight : kLogbookHeader + c.lines;
    const LogbookImport read = book.importCSV(text, false);
    EXPECT_EQ(read.added, c.added) << c.name;
    EXPECT_EQ(read.unreadable, c.unreadable) << c.name;
    EXPECT_EQ(static_cast<int>(book.entries().size()), c.added) << c.name;
  }
}

TEST(Logbook, MergeJoinsAStopOver) {
  Logbook book;
  LogbookEntry leg1 = flightOf("2023-05-01", "10:00:00", "11:00:00");
  leg1[FIELD_REMARKS] = "fuel stop";
  // Deliberately not what the leg's times give, so that a merge adding up the old totals would
  // show.
  leg1[FIELD_TOTAL_DECIMAL] = "1.25";
  LogbookEntry leg2 = flightOf("2023-05-01", "11:30:00", "12:15:00");
  leg2[FIELD_ARRIVAL_PLACE] = "EDCC";
  leg2[FIELD_REMARKS] = "home";
  book.add(leg1);
  book.add(leg2);

  ASSERT_TRUE(book.merge(logbookFields::keyOf(leg1), logbookFields::keyOf(leg2)));
  ASSERT_EQ(book.entries().size(), 1u);
  const LogbookEntry& merged = *book.find("2023-05-0110:00:00");
  EXPECT_EQ(merged[FIELD_DEPARTURE_PLACE], "EDAA");
  EXPECT_EQ(merged[FIELD_ARRIVAL_PLACE], "EDCC");
  EXPECT_EQ(merged[FIELD_ARRIVAL_TIME], "12:15:00");
  EXPECT_EQ(merged[FIELD_TOTAL_TIME], "02:15:00");  // recomputed from A's departure to B's arrival
  // From 10:00 to 12:15 is 2.25 hours, written as 2.2. The half hour on the ground between the
  // legs is included.
  EXPECT_EQ(merged[FIELD_TOTAL_DECIMAL], "2.2");
  EXPECT_EQ(merged[FIELD_LANDINGS], "2");
  EXPECT_EQ(merged[FIELD_REMARKS], "fuel stop\nhome");
}

TEST(Logbook, MergeRefusesDifferentAircraftOrMissingFlights) {
  Logbook book;
  const LogbookEntry a = flightOf("2023-05-01", "10:00:00", "11:00:00");
  const LogbookEntry b = flightOf("2023-05-01", "12:00:00", "13:00:00", "D-EOTH");
  book.add(a);
  book.add(b);
  // A copy of everything, since a refused merge must leave both flights as they were.
  const Logbook::Entries before = book.entries();
  EXPECT_FALSE(book.merge(logbookFields::keyOf(a), logbookFields::keyOf(b)));
  EXPECT_FALSE(book.merge(logbookFields::keyOf(a), "2099-01-0100:00:00"));
  EXPECT_EQ(book.entries(), before);
}

TEST(Logbook, FieldValuesAreCheckedByKind) {
  // A decimal may start with its point but not end with it, dates need a four-digit year, and
  // times need two-digit hours. An empty value is no integer, while text accepts even a quote.
  struct Case {
    int kind;
    const char* value;
    bool accepted;
  } cases[] = {
      {KIND_INTEGER, "1234", true},   {KIND_INTEGER, "-3", true},       {KIND_INTEGER, "12a", false},
      {KIND_INTEGER, "", false},      {KIND_DECIMAL, "1.5", true},      {KIND_DECIMAL, ".5", true},
      {KIND_DECIMAL, "1.", false},    {KIND_DATE, "2023-05-01", true},  {KIND_DATE, "23-05-01", false},
      {KIND_TIME, "01:02:03", true},  {KIND_TIME, "1:02:03", false},    {KIND_TEXT, "anything\"", true},
  };
  for (const Case& c : cases) EXPECT_EQ(logbookFields::matchesKind(c.kind, c.value), c.accepted) << c.value;
  EXPECT_EQ(std::wstring(logbookFields::hints[KIND_INTEGER]), L"integer number");
}
