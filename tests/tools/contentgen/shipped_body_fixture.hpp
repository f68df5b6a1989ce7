#pragma once
// A test suite over the shipped generator parameters and the body they make:
// garments.json, model.json, the body and its parts, built once per suite.
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/contentgen/body.hpp"
#include "tools/contentgen/mesh.hpp"

namespace cg {

inline nlohmann::json readParams(const char* file) {
    std::ifstream f(std::string(ATELIER_SOURCE_DIR) + "/content/params/" + file);
    return nlohmann::json::parse(f);
}

class ShippedBodyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        garments_ = new nlohmann::json(readParams("garments.json"));
        model_ = new nlohmann::json(readParams("model.json"));
        body_ = new Body();
        parts_ = new std::map<std::string, Mesh>(body_->buildParts());
    }
    static void TearDownTestSuite() {
        delete garments_;
        delete model_;
        delete body_;
        delete parts_;
        garments_ = model_ = nullptr;
        body_ = nullptr;
        parts_ = nullptr;
    }
    static inline nlohmann::json* garments_ = nullptr;
    static inline nlohmann::json* model_ = nullptr;
    static inline Body* body_ = nullptr;
    static inline std::map<std::string, Mesh>* parts_ = nullptr;
};

}  // namespace cg
