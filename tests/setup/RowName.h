#pragma once

#include <gtest/gtest.h>
#include <string>

// Names a parameterised test after its row, so that a failure says which row broke.
template <class Row> std::string RowName(const ::testing::TestParamInfo<Row>& row) {
    return row.param.name;
}
