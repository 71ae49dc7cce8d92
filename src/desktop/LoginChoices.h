// LoginChoices: what a suite database offers to log in with (its active organizations and operators),
// read without the user interface so that the login dialog and a login from the command line agree.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// What a suite database offers to log in with.
struct LoginChoices {
  struct Organization {
    std::int32_t id = 0;
    std::string code, name;
    bool leaf = false;
  };
  struct Operator {
    std::string code, name;
  };
  std::vector<Organization> organizations;  // active ones, by code
  std::vector<Operator> operators;          // active ones, by code
};

// Reads the choices of a database file; empty lists when the file is missing or no suite database.
LoginChoices ReadLoginChoices(const std::string& databasePath);

// The organization a login names: a code of `choices`, else its ID as a number; nullptr when neither.
const LoginChoices::Organization* FindOrganization(const LoginChoices& choices, const std::string& codeOrId);

// The organization offered first: the first one without branches (where the business data is), else the
// first one.
const LoginChoices::Organization* DefaultOrganization(const LoginChoices& choices);

}  // namespace desktop
