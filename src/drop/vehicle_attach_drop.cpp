// vehicle_attach_drop
