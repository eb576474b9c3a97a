// standard_drop
