/*
 * Checks the runtime error types and MessageBoxText. Each error keeps its message and returns it
 * from both Message() and what(). ERangeError and EOutOfMemory have default French texts, and a
 * thrown error can be caught as Exception or as std::exception.
 */
#include "platform/runtime/errors.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

namespace platform {
namespace {

TEST(Errors, DefaultMessagesAreTheFrenchTexts) {
  EXPECT_EQ(ERangeError().Message(), "Erreur de vérification d'étendue");
  EXPECT_EQ(EOutOfMemory().Message(), "Mémoire insuffisante");
}

TEST(Errors, WhatReturnsTheMessage) {
  const EConvertError error("'x' n'est pas une valeur entière correcte");
  EXPECT_STREQ(error.what(), "'x' n'est pas une valeur entière correcte");
  EXPECT_EQ(error.Message(), error.what());
}

TEST(Errors, EveryErrorIsCaughtAsTheCommonBase) {
  try {
    throw EOutOfMemory();
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), "Mémoire insuffisante");
  }
  try {
    throw ERangeError("hors limites");
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "hors limites");
  }
}

struct BoxCase {
  std::string_view message;
  std::string_view shown;
};

// Prints only the input message, so a failing parameter is named by its text.
void PrintTo(const BoxCase& c, std::ostream* os) {
  *os << '"' << c.message << '"';
}

class MessageBoxTextTest : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxTextTest, AddsAFullStopAfterCharactersAboveIt) {
  EXPECT_EQ(MessageBoxText(GetParam().message), GetParam().shown);
}

// The cases show that a full stop is added exactly when the last byte sorts above '.'. '/' and '0'
// get one, while ',', '-', '!', ')' and a space do not. UTF-8 letters and '…' end in a byte above
// 0x7F, so they get one too. An empty text stays empty.
INSTANTIATE_TEST_SUITE_P(Errors, MessageBoxTextTest,
                         testing::Values(BoxCase{"Mémoire insuffisante", "Mémoire insuffisante."},
                                         BoxCase{"'abc' n'est pas une valeur entière correcte",
                                                 "'abc' n'est pas une valeur entière correcte."},
                                         BoxCase{"abc.", "abc."}, BoxCase{"x-", "x-"}, BoxCase{"", ""},
                                         BoxCase{"a,", "a,"}, BoxCase{"a!", "a!"}, BoxCase{"a ", "a "},
                                         BoxCase{"a/", "a/."}, BoxCase{"0", "0."}, BoxCase{"a)", "a)"},
                                         BoxCase{"année", "année."}, BoxCase{"é", "é."},
                                         BoxCase{"suite…", "suite…."}));

}  // namespace
}  // namespace platform
